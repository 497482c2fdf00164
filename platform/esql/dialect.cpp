/*
 * Rewrites a statement of another SQL dialect into one that SQLite runs, and notes what the caller
 * has to know about it. Tokenize cuts the text into views, and Translator consumes them from the
 * front, replacing the phrases it knows and copying the rest with its spacing. Rewrite and Cast
 * call each other for nested expressions and gather their findings in the same result, so the
 * order in which they run matters. A Translator serves one statement.
 */
#include "esql/dialect.h"

#include <kavro/platform/tstring.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <span>

namespace ESQL {
namespace {

// Both views point into the statement's text, which has to outlive the tokens.
struct Token {
  std::string_view text;
  std::string_view with_blanks;  // and the white space after it

  bool Is(std::string_view word) const { return Util::CompareStrings(text, word, 1) == 0; }
};
using Tokens = std::span<const Token>;

bool IsWordCharacter(char c) {
  // With these signs counted in, ":name", "?1" and "@@identity" are one token each.
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '@' || c == ':' || c == '?';
}

/// Words, quoted texts, comments and single characters. A doubled quote makes two tokens, which changes nothing.
std::vector<Token> Tokenize(std::string_view sql) {
  constexpr std::string_view kBlanks = " \t\r\n";
  std::vector<Token> tokens;
  for (size_t begin = sql.find_first_not_of(kBlanks); begin < sql.size();) {
    const char first = sql[begin];
    size_t end = begin + 1;
    if (first == '\'' || first == '"' || first == '[') {
      // A quote that is never closed takes the rest of the text.
      end = std::min(sql.find(first == '[' ? ']' : first, end), sql.size() - 1) + 1;
    } else if (sql.substr(begin).starts_with("--")) {
      // The line break stays outside the comment but within its blanks, so a copied comment still
      // ends where it did. As a single token, it hides any ? or keyword in it from the rewriting.
      end = std::min(sql.find('\n', begin), sql.size());
    } else if (IsWordCharacter(first)) {
      while (end < sql.size() && IsWordCharacter(sql[end])) ++end;
    }
    const size_t next = std::min(sql.find_first_not_of(kBlanks, end), sql.size());
    tokens.push_back({sql.substr(begin, end - begin), sql.substr(begin, next - begin)});
    begin = next;
  }
  return tokens;
}

bool StartsWith(Tokens tokens, std::initializer_list<std::string_view> words) {
  return tokens.size() >= words.size() &&
         std::equal(words.begin(), words.end(), tokens.begin(), [](auto word, auto token) { return token.Is(word); });
}

/// Drops `words` from the front of `tokens` if they stand there.
bool Consume(Tokens& tokens, std::initializer_list<std::string_view> words) {
  if (!StartsWith(tokens, words)) return false;
  tokens = tokens.subspan(words.size());
  return true;
}

/// Takes the tokens before `stop` or before the closing parenthesis, at this depth, and drops that delimiter.
Tokens TakeUntil(Tokens& tokens, std::string_view stop) {
  // In "f(a, b) AS DATE)" with the stop "AS", the inner parenthesis closes at depth 1 and is
  // passed over, so "f(a, b)" is taken and "DATE)" is left. Without a delimiter everything is
  // taken.
  size_t count = 0;
  for (int depth = 0; count < tokens.size(); ++count) {
    if (depth == 0 && (tokens[count].Is(stop) || tokens[count].Is(")"))) break;
    depth += tokens[count].Is("(") - tokens[count].Is(")");
  }
  const Tokens taken = tokens.first(count);
  tokens = tokens.subspan(std::min(count + 1, tokens.size()));
  return taken;
}

class Translator {
 public:
  Translation Statement(Tokens tokens) {
    std::string head;
    std::string tail;
    // Looked up over the whole statement before the rewriting, because Cast needs the answer at
    // the first parameter, even if a numbered or named one comes only later.
    plain_parameters_ = std::ranges::none_of(tokens, [](const Token& token) {
      return token.text.size() > 1 && (token.text[0] == '?' || token.text[0] == ':');
    });
    // Has to be asked before DELETE is consumed below.
    result_.seeks_rows = StartsWith(tokens, {"UPDATE"}) || StartsWith(tokens, {"DELETE"});
    // "SELECT FIRST a FROM t" becomes "SELECT a FROM t LIMIT 1".
    if (Consume(tokens, {"SELECT", "FIRST"})) {
      head = "SELECT ";
      tail = " LIMIT 1";
    } else if (Consume(tokens, {"DELETE", "FROM"}) || Consume(tokens, {"DELETE"})) {
      head = "DELETE FROM ";
    }
    result_.sql = head + Rewrite(tokens) + tail;
    // Counts on the statement beginning with INSERT, as the position is simply the length of that
    // word: "INSERT INTO t" becomes "INSERT OR REPLACE INTO t".
    if (replaces_) result_.sql.insert(std::string_view("INSERT").size(), " OR REPLACE");
    return result_;
  }

 private:
  std::string Rewrite(Tokens tokens) {
    std::string sql;
    while (!tokens.empty()) {
      if (Consume(tokens, {"CURRENT", "UTC", "TIMESTAMP"})) {
        result_.uses_clock = true;
        sql += "file_clock() ";
      } else if (Consume(tokens, {"CAST", "("})) {
        const Tokens value = TakeUntil(tokens, "AS");
        sql += Cast(value, TakeUntil(tokens, ")"));
      } else if (Consume(tokens, {"CONVERT", "("})) {
        Tokens arguments = TakeUntil(tokens, ")");
        // The type comes first here and the value second, the reverse of CAST.
        const Tokens type = TakeUntil(arguments, ",");
        sql += Cast(TakeUntil(arguments, ","), type);  // the text shows its style; a style number adds nothing
      } else if (Consume(tokens, {"DATEFORMAT", "("})) {
        const std::string value = Rewrite(TakeUntil(tokens, ","));
        // Any format but this one is taken for a timestamp.
        const bool date = StartsWith(TakeUntil(tokens, ")"), {"'yyyy/mm/dd'"});
        sql += (date ? "to_date(" : "to_timestamp(") + value + ") ";
      } else if (Consume(tokens, {"ISNULL", "("})) {
        // Only the name and the parenthesis are replaced. The arguments and the closing
        // parenthesis pass through this loop like other tokens, so phrases within them are
        // rewritten too.
        sql += "ifnull(";
      } else if (Consume(tokens, {"@@identity"})) {
        sql += "last_insert_rowid() ";
      } else if (Consume(tokens, {"ON", "EXISTING", "UPDATE"})) {
        Consume(tokens, {"DEFAULTS", "OFF"});
        replaces_ = true;
      } else if (!Consume(tokens, {"TWAdminGroup", "."})) {
        // Each bare ? gets its entry in the order of the text, whether a cast applies to it or
        // not, which keeps entries and parameter numbers in step.
        if (tokens.front().Is("?")) result_.casts.emplace_back();
        sql += tokens.front().with_blanks;
        tokens = tokens.subspan(1);
      }
    }
    return sql;
  }

  std::string Cast(Tokens value, Tokens type) {
    // Comes first, because rewriting a bare ? adds the entry that is filled in at the end.
    const std::string operand = Rewrite(value);
    Conversion conversion{Conversion::kDate};
    std::string call = "to_date(" + operand;
    if (Consume(type, {"NUMERIC", "("})) {
      const std::string precision = Rewrite(TakeUntil(type, ","));
      const std::string scale = Rewrite(TakeUntil(type, ")"));
      conversion = {Conversion::kNumeric, std::strtoul(precision.c_str(), nullptr, 10),
                    std::strtoul(scale.c_str(), nullptr, 10)};
      call = "to_numeric(" + operand + ", " + precision + ", " + scale;
    } else if (StartsWith(type, {"TIMESTAMP"})) {
      conversion = {Conversion::kTimestamp};
      call = "to_timestamp(" + operand;
    } else if (!StartsWith(type, {"DATE"})) {
      return "CAST(" + operand + " AS " + Rewrite(type) + ") ";  // SQLite knows the text and integer types
    }
    // Only a ? that stands alone can be converted as it is bound. CAST(? AS NUMERIC(10, 2)) leaves
    // just "?" and a conversion with precision 10 and scale 2, while an expression or a column
    // keeps its function call.
    if (!plain_parameters_ || value.size() != 1 || !value[0].Is("?")) return call + ") ";
    result_.casts.back() = conversion;
    return "? ";
  }

  Translation result_;
  bool replaces_ = false;
  bool plain_parameters_ = false;  // every parameter is a bare ?, so its number is its place
};

}  // namespace

Translation Translate(std::string_view sql) { return Translator().Statement(Tokenize(sql)); }

// The names are without their colon, each once and in the order of first appearance: ":id, :name,
// :id" gives id and name. They are views into `sql`, which has to outlive them.
std::vector<std::string_view> ParameterNames(std::string_view sql) {
  std::vector<std::string_view> names;
  for (const Token& token : Tokenize(sql)) {
    const std::string_view name = token.text.substr(1);
    if (token.text[0] == ':' && std::ranges::find(names, name) == names.end()) names.push_back(name);
  }
  return names;
}

}  // namespace ESQL
