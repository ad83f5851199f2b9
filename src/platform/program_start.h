#pragma once

#include <QString>
#include <QStringList>

namespace orvane {

// Starts outside programs detached, with an argument list and never through a shell, so that
// no file or station name can change what is run.
class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // True when the program was started.
    virtual bool start(const QString& program, const QStringList& arguments) = 0;
};

class DetachedProgramStarter final : public ProgramStarter {
public:
    bool start(const QString& program, const QStringList& arguments) override;
};

// Starts this program again, detached, with the arguments and in the folder it runs with now;
// the environment variables named in unset are left out of its environment. True when it
// started.
bool StartAgain(const QStringList& unset);

// The path of a companion program installed beside this one (for example "comdeck"), or the
// bare name when it is not there, so that the search path finds it.
QString CompanionProgram(const QString& name);

}  // namespace orvane
