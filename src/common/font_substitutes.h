#pragma once

namespace orvane {

// Makes the Windows font names that the program's lists and printouts ask for ("MS Sans Serif",
// "Helv") resolve to a sans serif of similar width when they are not installed. Left alone,
// fontconfig offers a much wider face, and tab-aligned columns run into each other. Call once
// at start-up, after the application object exists.
void InstallFontSubstitutes();

}  // namespace orvane
