#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Halvoran::Storage {

// One prepared SQLite statement, finalized on every path. Values are always bound as
// parameters, never spliced into the SQL. Binds chain; a failed bind makes the next step fail,
// so a caller checks once, at Step or Run.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, std::string_view sql) {
        if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) != SQLITE_OK)
            statement_ = nullptr;
    }
    ~SqliteStatement() { sqlite3_finalize(statement_); }
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    explicit operator bool() const { return statement_ != nullptr; }
    sqlite3_stmt* Get() const { return statement_; }

    SqliteStatement& Bind(int index, std::string_view text) {
        return Check(sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
    }
    SqliteStatement& Bind(int index, std::span<const std::uint8_t> bytes) {
        // A zero-length blob still binds as a blob, not as NULL.
        static const std::uint8_t none = 0;
        return Check(sqlite3_bind_blob(statement_, index, bytes.empty() ? &none : bytes.data(),
                                       static_cast<int>(bytes.size()), SQLITE_TRANSIENT));
    }
    SqliteStatement& Bind(int index, std::int64_t value) { return Check(sqlite3_bind_int64(statement_, index, value)); }
    SqliteStatement& BindDouble(int index, double value) { return Check(sqlite3_bind_double(statement_, index, value)); }

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() {
        if (!statement_) return SQLITE_ERROR;
        if (bindFailed_) return SQLITE_MISUSE;
        return sqlite3_step(statement_);
    }
    // One step that must finish the statement.
    bool Run() { return Step() == SQLITE_DONE; }
    // Makes the statement ready to be bound and run again.
    void Reset() {
        sqlite3_reset(statement_);
        bindFailed_ = false;
    }

    bool IsNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }
    std::string Text(int column) const {
        const auto* text = static_cast<const char*>(sqlite3_column_blob(statement_, column));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                    : std::string();
    }
    std::vector<std::uint8_t> Bytes(int column) const {
        const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement_, column));
        return data ? std::vector<std::uint8_t>(data, data + sqlite3_column_bytes(statement_, column))
                    : std::vector<std::uint8_t>();
    }
    std::int64_t Int(int column) const { return sqlite3_column_int64(statement_, column); }
    double Double(int column) const { return sqlite3_column_double(statement_, column); }

private:
    SqliteStatement& Check(int result) {
        if (!statement_ || result != SQLITE_OK) bindFailed_ = true;
        return *this;
    }

    sqlite3_stmt* statement_ = nullptr;
    bool bindFailed_ = false;
};

}  // namespace Halvoran::Storage
