/*
 * Opens or creates a company file and keeps it as the one active file of the process.
 * CompanyFile::Open settles the path and hands over to Activate, which reads the key, connects and
 * checks the key against the file, in that order, and only then makes the object active. A new
 * file is built under a temporary name and published last. The rest ends operations and
 * transactions on the open connection and reports commits that fail.
 */
#include "database/open_file.h"

#include <openssl/rand.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <new>

#include "database/abm_ids.h"
#include "database/new_file.h"
#include "database/schema.h"

namespace DBMgr {
namespace {

constexpr long kCannotOpen = -7002;

// Not an owner: Activate sets it as its last step, and the destructor clears it.
OpenFile* active_file = nullptr;

Util::Status Refusal(const std::filesystem::path& path, const std::string& reason) {
  return {kCannotOpen, path.string() + ": " + reason};
}

// Reads errno, so call it before anything else can change that.
Util::Status CannotCreate(const std::filesystem::path& path) {
  return Refusal(path, std::string("cannot be created: ") + std::strerror(errno));
}

bool Exists(const std::filesystem::path& path) {
  std::error_code error;
  // A path that cannot be examined counts as absent, since this overload returns false on an
  // error.
  return std::filesystem::exists(path, error);
}

Util::Status WriteSchema(const NewFile& file, const std::filesystem::path& path) {
  ESQL::Connection connection;
  // Journal and syncing can be off because a half-written temporary file is simply dropped, and
  // Publish syncs the finished one. The switch to WAL follows COMMIT because SQLite cannot make it
  // inside a transaction.
  const std::string script = "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; BEGIN;" + std::string(kSchemaSql) +
                             "PRAGMA application_id = " + std::to_string(kApplicationId) +
                             "; PRAGMA user_version = " + std::to_string(kSchemaVersion) +
                             "; COMMIT; PRAGMA journal_mode = WAL";
  if (connection.Open(file.temporary_path()) < 0 || connection.RunScript(script) < 0) {
    return DatabaseFailure(connection, path.string() + ": cannot be created");
  }
  return {};
}

Util::Status CreateKeyFile(const std::filesystem::path& path) {
  Protection::Key key;
  if (RAND_priv_bytes(key.bytes.data(), static_cast<int>(key.bytes.size())) != 1) {
    return Refusal(path, "cannot be created: the system gives no random bytes");
  }
  NewFile file(path);
  // If another process publishes its key first, that key stays and this one is lost, yet the
  // result is success. The caller must therefore read the key back from the file.
  return file.IsOpen() && file.Write(key.bytes) && file.Publish() ? Util::Status() : CannotCreate(path);
}

/// A commit that fails is logged and reported like a failed statement.
long ReportCommit(long result, const char* doing, const ESQL::Connection& connection,
                  const Util::SourceContext& where = Util::SourceContext::Current()) {
  if (result >= 0) return result;
  Util::LogFailure(where)("%s failed with SQLCODE %ld: %s", doing, result, connection.message().c_str());
  // Building the status may itself run out of memory; the allocation failure is then reported
  // instead, while the caller still gets the original code.
  try {
    Util::Status failure(result, connection.message());
    failure.SetAttribute("DMExtendedError", result);
    Util::LocalOps(where).ReportStatus(std::move(failure)).Ignore();
  } catch (const std::bad_alloc&) {
    Util::LocalOps(where).ReportStatus(Util::Status::GetAllocFailed()).Ignore();
  }
  return result;
}

}  // namespace

Util::Status CompanyFile::Open(const std::filesystem::path& path, const Options& options,
                               std::unique_ptr<CompanyFile>* out) try {
  if (!out) return Util::Status::GetNullPtrArg();
  if (path.empty()) return {kCannotOpen, "no path is given"};
  if (active_file) return Refusal(path, "another company file is open");
  // One file has one identity, however the caller spells its path.
  std::error_code error;
  const std::filesystem::path identity =
      std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
  if (error) return Refusal(path, error.message());

  auto file = std::make_unique<OpenFile>(identity, options);
  // When this fails, *out keeps its old value and the new object is destroyed on return.
  Util::Status status = file->Activate();
  if (status.Succeeded()) *out = std::move(file);
  return status;
} catch (const std::bad_alloc&) {
  return Util::Status::GetAllocFailed();
}

OpenFile::~OpenFile() {
  // An object whose activation failed was never the active one, so it must not clear the pointer.
  if (active_file == this) active_file = nullptr;
}

OpenFile* OpenFile::Active() { return active_file; }

Util::Status OpenFile::Activate() {
  // An existing file needs its key file to be there already; only Create may make one, and it then
  // reads the key itself.
  Util::Status status = Exists(path_) ? ReadKey() : options_.create ? Create() : Refusal(path_, "no such file");
  if (status.Succeeded()) status = Connect();
  if (status.Succeeded()) status = CheckKey();
  if (status.Failed()) return status;
  ReseedAbmIds();  // a forked process must not go on with its parent's
  active_file = this;
  return status;
}

Util::Status OpenFile::Create() {
  // SQLite would play such a log into the new file. One whose file has come meanwhile is another creator's.
  if (const std::string log = path_.string() + "-wal"; Exists(log) && !Exists(path_)) {
    return Refusal(log, "is left from an earlier file of this name; put that file back, or remove this one");
  }
  // On each early return the destructor of this object removes the temporary file. A key file made
  // on the way stays, and the next attempt uses it.
  NewFile file(path_);
  if (!file.IsOpen()) return CannotCreate(path_);
  Util::Status status = WriteSchema(file, path_);
  if (status.Succeeded() && !options_.key_file.empty() && !Exists(options_.key_file)) {
    status = CreateKeyFile(options_.key_file);
  }
  if (status.Succeeded()) status = ReadKey();
  // Publishing comes last, so the company file gets its name only after its key has been read. If
  // another creator was faster, Connect opens that one's file.
  return status.Failed() || file.Publish() ? status : CannotCreate(path_);
}

Util::Status OpenFile::Connect() {
  int application = 0;
  int version = 0;
  // Run fills the two integers through these, in the order of the selected columns.
  ESQL::sqlvar header[] = {application, version};
  if (connection_.Open(path_.c_str()) < 0 ||
      connection_.Run("SELECT * FROM pragma_application_id, pragma_user_version", {}, header) < 0) {
    const bool damaged = connection_.sqlcode == ESQL::kCorrupt;
    return DatabaseFailure(connection_,
                           path_.string() + (damaged ? ": damaged or not a company file" : ": cannot be opened"));
  }
  if (application != kApplicationId) return Refusal(path_, "not a company file");
  if (version > kSchemaVersion) return Refusal(path_, "has a newer schema than this library knows");
  // secure_delete: a number that is enciphered later must not stay readable in free space.
  if (connection_.RunScript("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON;"
                            "PRAGMA secure_delete = ON") < 0) {
    return DatabaseFailure(connection_, path_.string() + ": cannot be opened");
  }
  return {};
}

Util::Status OpenFile::ReadKey() {
  // Without a key file cipher_ stays null, and the open goes on.
  if (options_.key_file.empty()) return {};
  Protection::Key key;
  std::ifstream in;
  in.rdbuf()->pubsetbuf(nullptr, 0);  // no second copy of the key
  in.open(options_.key_file, std::ios::binary);
  if (!in) return Refusal(options_.key_file, "the key file cannot be read");
  // The length must match exactly: 31 bytes fail the read, and 33 leave one for peek to find.
  if (!in.read(reinterpret_cast<char*>(key.bytes.data()), std::ssize(key.bytes)) || in.peek() != EOF) {
    return Refusal(options_.key_file, "the key file does not hold a key of 32 bytes");
  }
  cipher_ = Protection::Cipher::Create(key);
  return cipher_ ? Util::Status() : Refusal(options_.key_file, "the cipher cannot be set up");
}

/// A file belongs to the first key that it is opened with.
Util::Status OpenFile::CheckKey() {
  char stored[64] = "";
  ESQL::sqlvar output = stored;
  long sqlcode = connection_.Run("SELECT key_check FROM kavro_file", {}, {&output, 1});
  if (sqlcode == 0 && cipher_ && !stored[0]) {
    const ESQL::Input check = cipher_->check_value();
    // Should another process store its check value after the SELECT, ifnull keeps that one and
    // RETURNING brings it back, so the comparison below is with the value that the file really
    // holds.
    sqlcode = connection_.Run("UPDATE kavro_file SET key_check = ifnull(key_check, ?) RETURNING key_check", {&check, 1},
                              {&output, 1});
  }
  if (sqlcode != 0) return DatabaseFailure(connection_, path_.string() + ": damaged");
  // A key that does not match is no failure: the file still opens, but without a cipher.
  if (cipher_ && cipher_->check_value() != stored) cipher_.reset();
  return {};
}

long Transaction::Commit() {
  // Inside a callback the commit is refused before it is tried, and that refusal is not reported
  // here.
  return InCallback() ? connection_.RefuseWithinCallback() : ReportCommit(connection_.Commit(), "Commit", connection_);
}

long OpenFile::EndOperation(bool keep) {
  return ReportCommit(connection_.CloseUnit(keep), "The commit of an operation", connection_);
}

Util::Status OpenFile::ReleaseTransaction(DMTransaction* trans) {
  // Matches by address, so null or a transaction that this file does not hold gives GetInvalidArg.
  // After success the pointer is dangling.
  const size_t released = transactions_.remove_if([&](const Transaction& held) { return &held == trans; });
  return released ? Util::Status() : Util::Status::GetInvalidArg();
}

Util::Status OpenFile::ConvertDates(const char* user_table, const char* internal_table, const char* key_column) {
  // The two tables go in together, as one conversion over the same key column.
  const char* const tables[] = {user_table, internal_table};
  return ConvertTableDates(connection_, tables, key_column);
}

}  // namespace DBMgr
