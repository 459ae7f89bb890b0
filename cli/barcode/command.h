// fendrilux-cli barcode: a picture of each complete number, SVG or PNG.
#pragma once

#include "cli/batch.h"

#include <span>
#include <string_view>

// Runs the command with the arguments that follow its name; answers the
// exit status.
int runBarcodeCommand(std::span<const std::string_view> arguments, const ReadBlock& read, const WriteText& write);
