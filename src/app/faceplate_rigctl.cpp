/*
 * Starts, restarts and stops the network rig-control server to match the settings, and keeps the
 * Comms label's hint in step. A server already listening with unchanged settings is kept;
 * otherwise the old one is deleted and a new one is built. The hint joins the link reason, any
 * start problem and the client count, and each change to one of these ends in showCommsHint.
 */
#include "app/faceplate.h"
#include "rigctl/rig_server.h"

#include <QLabel>

namespace orvane {

void TFacePlate::applyRigctl() {
    const RigctlSettings& wanted = state_.settings.rigctl;
    if (!wanted.enabled) {
        stopRigctl();
        return;
    }
    // rigctlRunning_ is set only by a successful start, so this comparison keeps a running server
    // only when the settings are the ones it started with.
    if (rigServer_ && rigServer_->listening() && wanted == rigctlRunning_) return;
    stopRigctl();
    auto* server = new RigServer(*rig_, this);
    RigServerConfig config;
    config.address = wanted.address;
    config.port = static_cast<quint16>(wanted.port);
    config.allow = RigAllowList(wanted.allow);
    if (const Result started = server->start(config); !started) {
        // The panel works on without the server; the Comms hint says why it is off.
        delete server;
        rigctlProblem_ = started.reason();
    } else {
        rigServer_ = server;
        rigctlRunning_ = wanted;
        rigctlClients_ = 0;
        connect(server, &RigServer::clientsChanged, this, [this](int count) {
            rigctlClients_ = count;
            showCommsHint();
        });
    }
    showCommsHint();
}

void TFacePlate::stopRigctl() {
    delete rigServer_;
    rigServer_ = nullptr;
    rigctlProblem_.clear();
    showCommsHint();
}

void TFacePlate::showCommsHint() {
    QString hint = linkReason_.isEmpty() ? QStringLiteral("Comms") : linkReason_;
    if (!rigctlProblem_.isEmpty()) hint += QLatin1Char('\n') + rigctlProblem_;
    if (rigServer_) hint += QStringLiteral("\nNetwork clients: ") + QString::number(rigctlClients_);
    QLabel* comms = ui_.commsLbl;
    comms->setProperty("hint", hint);
    // The hint is always stored in the label's property, but it is shown as a tooltip only when
    // hints is 1.
    comms->setToolTip(state_.settings.hints == 1 ? hint : QString());
}

}  // namespace orvane
