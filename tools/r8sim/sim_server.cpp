#include "sim_server.h"

#include "control_lines.h"

#include <poll.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>

namespace orvane {

namespace {
constexpr qint64 UnitsPerMs = sim::kLineUnitsPerMs;
// How long the master is left alone after it reported a hang-up or an error.
constexpr qint64 HangUpPauseMs = 200;
}  // namespace

SimServer::SimServer(R8Simulator& sim, int masterFd, bool wireTiming)
    : sim_(sim),
      master_(masterFd),
      line_(sim, wireTiming, 0),
      start_(std::chrono::steady_clock::now()) {}

qint64 SimServer::now() const {
    using namespace std::chrono;
    const auto us = duration_cast<microseconds>(steady_clock::now() - start_).count();
    return us * UnitsPerMs / 1000;
}

// Plays every event due by now, then writes what has reached the client.
void SimServer::catchUp() {
    line_.play(now());
    writeDue();
    noteLines();
}

void SimServer::noteLines() {
    if (!linesChanged_) return;
    const ModemLines now = sim_.lines();
    if (linesKnown_ && now.dsr == lines_.dsr && now.cts == lines_.cts && now.dcd == lines_.dcd)
        return;
    lines_ = now;
    linesKnown_ = true;
    linesChanged_(now);
}

void SimServer::writeDue() {
    const QByteArray due = line_.takeArrived(now());
    if (due.isEmpty()) return;
    const ssize_t n = ::write(master_, due.constData(), static_cast<size_t>(due.size()));
    if (n < due.size() && !warnedFull_) {
        // Nobody reads the device: what the receiver sends is lost, as on a real line.
        std::fprintf(stderr, "r8sim: the client does not read; output dropped\n");
        warnedFull_ = true;
    }
    if (n == due.size()) warnedFull_ = false;
}

int SimServer::pollTimeoutMs() const {
    qint64 next = line_.nextEvent();
    const qint64 t = now();
    if (masterQuietUntil_ > t) next = qMin(next, masterQuietUntil_);
    if (next == sim::kNever) return -1;
    return static_cast<int>(
        qBound(qint64(0), (next - t + UnitsPerMs - 1) / UnitsPerMs, qint64(60000)));
}

void SimServer::readMaster() {
    char buf[256];
    const ssize_t n = ::read(master_, buf, sizeof buf);
    if (n <= 0) {
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
        masterQuietUntil_ = now() + HangUpPauseMs * UnitsPerMs;  // EIO: no client; do not spin
        return;
    }
    const qint64 t = now();
    line_.play(t);
    line_.send(QByteArray(buf, static_cast<int>(n)), t);
    noteLines();
}

// Reads control input and applies every complete line.
SimServer::ControlState SimServer::readControl(int fd) {
    char buf[512];
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) return errno == EINTR || errno == EAGAIN ? ControlState::Open : ControlState::Ended;
    if (n == 0) return ControlState::Ended;
    control_.append(buf, static_cast<int>(n));
    int eol;
    while ((eol = control_.indexOf('\n')) >= 0) {
        const QByteArray line = control_.left(eol).trimmed();
        control_.remove(0, eol + 1);
        catchUp();  // the knob turns now, not at the last event
        const ControlResult r = ApplyControlLine(sim_, line);
        noteLines();
        if (!r.output.isEmpty()) {
            std::FILE* out = r.ok ? stdout : stderr;
            std::fputs(r.output.constData(), out);
            std::fflush(out);
        }
        if (r.quit) return ControlState::Quit;
    }
    return ControlState::Open;
}

int SimServer::run(int controlFd, int wakeFd) {
    bool controlOpen = controlFd >= 0;
    for (;;) {
        catchUp();
        pollfd fds[3];
        nfds_t count = 0;
        const bool masterOn = masterQuietUntil_ <= now();
        fds[count++] = {wakeFd, POLLIN, 0};
        if (masterOn) fds[count++] = {master_, POLLIN, 0};
        if (controlOpen) fds[count++] = {controlFd, POLLIN, 0};
        const int ready = ::poll(fds, count, pollTimeoutMs());
        if (ready < 0) {
            if (errno == EINTR) continue;
            std::perror("r8sim: poll");
            return 1;
        }
        if (fds[0].revents & POLLIN) return 0;
        for (nfds_t i = 1; i < count; ++i) {
            const short ev = fds[i].revents;
            if (!ev) continue;
            if (fds[i].fd == master_) {
                if (ev & POLLIN) {
                    readMaster();
                } else {
                    masterQuietUntil_ = now() + HangUpPauseMs * UnitsPerMs;
                }
            } else {
                // End of the control input leaves the receiver running (r8sim may run with
                // its input closed); only "quit" or a signal ends it.
                const ControlState state = readControl(controlFd);
                if (state == ControlState::Quit) return 0;
                if (state == ControlState::Ended) controlOpen = false;
            }
        }
    }
}

}  // namespace orvane
