// The class of bare_window's window, by which the start-up timing knows that
// the window is up.
#pragma once

inline constexpr char kBareWindowClass[] = "FendriluxBareWindow";
