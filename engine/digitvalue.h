// How the engine reads one character of a value as a digit.
#pragma once

#include <cstddef>
#include <string>

// True when `text` is a whole decimal integer; false for the empty text.
bool estentier(const std::string& text) noexcept;

// Value of the character at position p (from 1): "0" to "9" count their
// value, any other character counts 0. The value itself is left as it is.
int valeurchiffre(const std::string& value, std::size_t p);
