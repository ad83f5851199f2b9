#pragma once

#include <functional>

class QWidget;

namespace orvane {

class Dialogs;
class TProgBar;

// Runs load (the database load at start-up) under the start-up banner: the banner is centred on
// the screen of `screenOf` (the primary screen when nullptr) together with the progress window
// that the load opens directly below it, and is closed (freeing itself) when load returns or
// throws. The load shows its boxes through the Dialogs it is handed: the banner closes before
// the first box, so that it never hides one.
void LoadUnderBanner(TProgBar& progress, Dialogs& dialogs,
                     const std::function<void(Dialogs& boxes)>& load,
                     const QWidget* screenOf = nullptr);

}  // namespace orvane
