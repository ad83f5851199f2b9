/*
 * Declares Blank, whose definition beside it returns the fixed value zero.
 */
#pragma once

namespace orvane {
int Blank();
}
