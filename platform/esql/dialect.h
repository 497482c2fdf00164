#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "esql/conversion.h"

namespace ESQL {

struct Translation {
  std::string sql;
  bool uses_clock = false;
  /// An UPDATE or DELETE, for which meeting no row is an outcome of its own.
  bool seeks_rows = false;
  /// For each plain ? parameter, the cast that stood around it. Converting as it is bound spares SQLite a call.
  std::vector<std::optional<Conversion>> casts{};
};

/// Rewrites the library's dialect (esql.h) for SQLite. What it does not know it leaves as it is.
Translation Translate(std::string_view sql);

/// The names of the :name parameters, in the order in which they are bound.
std::vector<std::string_view> ParameterNames(std::string_view sql);

}  // namespace ESQL
