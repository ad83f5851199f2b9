#pragma once

#include <functional>

class QWidget;

namespace orvane {

class TProgBar;

// Runs load (the database load at start-up) under the start-up banner: the banner is centred on
// the screen of `screenOf` (the primary screen when nullptr) together with the progress window
// that the load opens directly below it, and is closed (freeing itself) when load returns or
// throws.
void LoadUnderBanner(TProgBar& progress, const std::function<void()>& load,
                     const QWidget* screenOf = nullptr);

}  // namespace orvane
