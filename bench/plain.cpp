/*
 * Runs hand-written SQLite statements for the benchmarks to compare with. PlainStatement prepares
 * its SQL once, then binds and steps it as often as needed and copies each row into buffers of its
 * own. PlainTable reads the columns and values of one existing row and builds an insert, an update
 * and a select by key from them, so callers give only the values that vary. A failed prepare or
 * step prints SQLite's message before Must is called.
 */
#include "plain.h"

#include <kavro/platform/sensitive_data.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "bench.h"

namespace {

void Expect(sqlite3* db, bool condition) {
  if (!condition) std::fprintf(stderr, "plain SQLite: %s\n", sqlite3_errmsg(db));
  Must(condition);
}

// The caller owns the handle and has to finalize it. The persistent flag tells SQLite that the
// statement will be kept and used many times.
sqlite3_stmt* Prepare(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* handle = nullptr;
  Expect(db, sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &handle, nullptr) == SQLITE_OK);
  return handle;
}

void Append(std::string& list, const char* separator, const std::string& item) {
  list += (list.empty() ? "" : separator) + item;
}

}  // namespace

// Gives the id as 16 digits with leading zeros and no terminator: 42 becomes 0000000000000042. The
// id must not be negative, and digits beyond the sixteenth are lost. The text lies in a ring of 16
// shared buffers, so a view holds only until the sixteenth call after it.
std::string_view PlainAbmId(long id) {
  static char texts[16][16];
  static size_t next = 0;
  char* text = texts[next++ % 16];
  for (int place = 15; place >= 0; --place, id /= 10) text[place] = static_cast<char>('0' + id % 10);
  return {text, 16};
}

// The record id takes part in encrypting and in verifying, so Decipher has to be given the same
// one.
Util::TString Enciphered(const Util::TString& plain, long record_id) {
  Util::TString stored;
  Must(ValidateDataAccessKey(plain) >= 0);
  Must(EncryptSensitiveDataElement(plain, &stored, record_id));
  Must(VerifySensitiveDataEncryption(stored, record_id));
  return stored;
}

void Decipher(const char* stored, long record_id) {
  Util::TString plain;
  Must(DecryptSensitiveDataElement(stored, &plain, record_id));
}

// The handle has to be initialised first, since the number of its result columns sets the number
// of buffers. A statement without results gets none.
PlainStatement::PlainStatement(sqlite3* db, const std::string& sql)
    : handle_(Prepare(db, sql), sqlite3_finalize),
      texts_(static_cast<size_t>(sqlite3_column_count(handle_.get())), std::string(4096, '\0')),
      numbers_(texts_.size()) {}

void PlainStatement::Bind(int index, const PlainValue& value) {
  if (const auto* number = std::get_if<long>(&value)) {
    sqlite3_bind_int64(handle_.get(), index, *number);
  } else if (const auto* text = std::get_if<std::string_view>(&value)) {
    // SQLITE_STATIC means that SQLite keeps the pointer and makes no copy, so the text has to stay
    // in place until the statement has run.
    sqlite3_bind_text(handle_.get(), index, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
  } else if (const auto* real = std::get_if<double>(&value)) {
    sqlite3_bind_double(handle_.get(), index, *real);
  } else {
    sqlite3_bind_null(handle_.get(), index);
  }
}

// Returns the number of rows. Afterwards the buffers hold the last row, or what an earlier run
// left if there was none; each_row sees every row in turn. Without values, the bindings made
// before stay in force, which Write relies on.
long PlainStatement::Run(PlainValues values, const std::function<void()>& each_row) {
  sqlite3_stmt* handle = handle_.get();
  int index = 0;
  for (const PlainValue& value : values) Bind(++index, value);
  long rows = 0;
  int result = 0;
  for (; (result = sqlite3_step(handle)) == SQLITE_ROW; ++rows) {
    for (size_t i = 0; i < texts_.size(); ++i) {
      sqlite3_value* value = sqlite3_column_value(handle, static_cast<int>(i));
      const int type = sqlite3_value_type(value);
      texts_[i][0] = '\0';
      if (type == SQLITE_TEXT) {
        const unsigned char* text = sqlite3_value_text(value);
        // Takes the terminator along: 10 bytes of text copy 11. Longer texts are cut to 4096
        // bytes, and the buffer string's own terminator then ends them.
        std::memcpy(texts_[i].data(), text,
                    std::min<size_t>(static_cast<size_t>(sqlite3_value_bytes(value)) + 1, 4096));
      } else {
        numbers_[i] = type == SQLITE_NULL ? 0 : sqlite3_value_int64(value);
      }
    }
    if (each_row) each_row();
  }
  Expect(sqlite3_db_handle(handle), result == SQLITE_DONE);
  // Makes the statement ready to run again. A reset leaves the bindings as they are.
  sqlite3_reset(handle);
  return rows;
}

// Packs the texts one after another, each with its terminator: "ab" and an empty text take 3 + 1
// bytes. The room left is checked before each copy.
void PlainStatement::CopyRow(long* numbers, size_t columns, char* texts, size_t room) const {
  Must(numbers_.size() == columns);
  std::copy(numbers_.begin(), numbers_.end(), numbers);
  for (const std::string& text : texts_) {
    const size_t size = std::strlen(text.data()) + 1;
    Must(size <= room);
    std::memcpy(texts, text.data(), size);
    texts += size;
    room -= size;
  }
}

PlainTable::PlainTable(sqlite3* db, const std::string& table, const Names& keys, const Names& varying,
                       const Names& not_updated, const Names& not_read) {
  // The position of a name in this list, keys first, is the position of its value in what callers
  // pass to Insert and Update.
  Names given = keys;
  given.insert(given.end(), varying.begin(), varying.end());
  std::string names, places, assignments, filter;

  sqlite3_stmt* sample = Prepare(db, "SELECT * FROM " + table + " LIMIT 1");
  Expect(db, sqlite3_step(sample) == SQLITE_ROW);
  for (int i = 0; i < sqlite3_column_count(sample); ++i) {
    const std::string name = sqlite3_column_name(sample, i);
    if (name == "display_index_next") continue;
    const auto place = std::ranges::find(given, name);
    Column column{place == given.end() ? std::string::npos : static_cast<size_t>(place - given.begin()), nullptr};
    const int type = sqlite3_column_type(sample, i);
    if (type == SQLITE_INTEGER) column.sample = long{sqlite3_column_int64(sample, i)};
    if (type == SQLITE_FLOAT) column.sample = sqlite3_column_double(sample, i);
    if (type == SQLITE_TEXT) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(sample, i));
      // SQLite's text is gone once the sample is finalized, so the table keeps a copy. Each string
      // has its own allocation, so the views in the columns stay valid as texts_ grows.
      column.sample = *texts_.emplace_back(std::make_unique<std::string>(text));
    }
    // A changed row gets a later stamp, as it does in KAVRO.
    Column changed = column;
    if (name == "db_modified_tms") changed.sample = "29990101000000.000";

    Append(names, ", ", name);
    Append(places, ", ", "?");
    inserted_.push_back(column);
    // Keys and the creation stamp are inserted but neither read nor updated. Of the rest, columns
    // ending in abm_id can be read but are not updated.
    if (column.given < keys.size() || name == "db_created_tms") continue;
    if (std::ranges::count(not_read, name) == 0) Append(selected_, ", ", table + "." + name);
    if (name.ends_with("abm_id") || std::ranges::count(not_updated, name) > 0) continue;
    Append(assignments, ", ", name + " = ?");
    updated_.push_back(changed);
  }
  sqlite3_finalize(sample);

  for (size_t i = 0; i < keys.size(); ++i) {
    Append(filter, " AND ", keys[i] + " = ?");
    // The keys follow the SET columns, because the WHERE placeholders come last in the update.
    updated_.push_back({i, nullptr});
  }
  insert_ = std::make_unique<PlainStatement>(db, "INSERT INTO " + table + " (" + names + ") VALUES (" + places + ")");
  update_ = std::make_unique<PlainStatement>(db, "UPDATE " + table + " SET " + assignments + " WHERE " + filter);
  select_ = std::make_unique<PlainStatement>(db, "SELECT " + selected_ + " FROM " + table + " WHERE " + filter);
}

void PlainTable::Write(PlainStatement& statement, const std::vector<Column>& columns, PlainValues values) {
  int index = 0;
  for (const Column& column : columns) {
    // A column that has no value among those given gets the sample's: with only the key passed, a
    // varying column at position 1 is outside a list of size 1. Columns that are never given have
    // the position npos, which no list reaches.
    statement.Bind(++index, column.given < values.size() ? values.begin()[column.given] : column.sample);
  }
  statement.Run();
}
