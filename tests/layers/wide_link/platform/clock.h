/*
 * Declares Now, whose definition beside it returns the fixed value zero.
 */
#pragma once

namespace orvane {
int Now();
}
