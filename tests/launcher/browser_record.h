// Where the stand-in browser notes how it was started. The record lies beside
// the program itself rather than at a path handed down in the environment:
// a start must be seen however the starting program passes its environment
// on, or a start that should not have happened would go unnoticed.
#pragma once

#include <string>

inline std::string browser_record_path(const std::string& browser_exe)
{
    const std::string::size_type dot = browser_exe.find_last_of('.');
    const std::string::size_type slash = browser_exe.find_last_of("\\/");
    const bool has_extension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (has_extension ? browser_exe.substr(0, dot) : browser_exe) + ".record";
}
