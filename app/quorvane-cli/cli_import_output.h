#pragma once

// The imported table as the command-line program prints it: titles, column
// types, rows and the skipped rows with their reasons.

#include <string>

#include <nlohmann/json.hpp>

namespace qv {

class TTxtRows;

std::string ImportText(const TTxtRows& rows);
nlohmann::json ImportJson(const TTxtRows& rows);

}  // namespace qv
