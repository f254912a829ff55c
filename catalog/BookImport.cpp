// SPDX-License-Identifier: GPL-3.0-or-later

// Importing books: the two passes over the file, and saving the refused rows.

#include "catalog/BookImport.h"

#include "catalog/BookColumns.h"
#include "catalog/CatalogHandles.h"
#include "catalog/CatalogStatements.h"
#include "catalog/CsvReader.h"
#include "catalog/CsvWriter.h"
#include "catalog/ImportChecks.h"
#include "catalog/NewBookLock.h"
#include "catalog/ReplacingFile.h"
#include "catalog/SavedBookLookup.h"
#include "catalog/WriteSetLimits.h"
#include "shell/platform/UserText.h"

#include <mysqld_error.h>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Rows go to the server this many at a time, in one statement, or fewer when they
// are long, so that a statement stays far below the server's packet limit.
constexpr std::size_t BatchRows = 200;
constexpr std::size_t BatchBytes = 1 << 20;
// The work tells its progress after this many rows.
constexpr std::uint64_t RowsBetweenReports = 64;

std::string CatalogRefused()
{
    return UserText::Tr("The catalog refused the books, so nothing was imported.");
}

std::string Placeholders(std::size_t count, const char* each, const char* between)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0)
            text += between;
        text += each;
    }
    return text;
}

// Whether any of up to BatchRows ISBNs is in the catalog, compared as the table
// compares them; a shorter list repeats its last ISBN.
const std::string FindIsbns = "SELECT 1 FROM tomaret_info WHERE ISBN IN (" + Placeholders(BatchRows, "?", ",") +
                              ") LIMIT 1";
// Whether the table has a unique key on ISBN alone (or on its first characters,
// which refuses more): one that refuses every book whose ISBN the catalog holds, as
// the table compares them.
constexpr const char* IsbnUniqueKey =
    "SELECT 1 FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'tomaret_info' "
    "AND NON_UNIQUE = 0 GROUP BY INDEX_NAME HAVING COUNT(*) = 1 AND MAX(COLUMN_NAME) = 'ISBN'";
const std::string InsertRecords =
    "INSERT INTO tomaret_info "
    "(Title,Author,Publisher,ISBN,CatalogNo,Price,DatePurchased,StoreID,CategoryID,LocationID,Remarks) VALUES " +
    Placeholders(BatchRows, "(?,?,?,?,?,?,?,?,?,?,?)", ",");

// Errors that a single row brings on: another book's key, a value its column
// cannot hold. With any of these the import looks for the row to name it.
bool RowsOwnFault(unsigned error)
{
    return error == ER_DUP_ENTRY || error == ER_DATA_TOO_LONG || error == ER_TRUNCATED_WRONG_VALUE_FOR_FIELD ||
           error == ER_BAD_NULL_ERROR || error == ER_WARN_DATA_OUT_OF_RANGE;
}

// The file, read in pieces, with a digest of every byte so that the second pass can
// tell the same file from one that changed in between.
class ImportFile {
public:
    explicit ImportFile(const std::string& path) : file_(std::fopen(path.c_str(), "rb"))
    {
        if (!file_) {
            error_ = errno;
            return;
        }
        struct stat status;
        if (::fstat(::fileno(file_), &status) == 0) {
            size_ = static_cast<std::uint64_t>(status.st_size);
            if (S_ISDIR(status.st_mode))
                error_ = EISDIR;
        }
    }
    ImportFile(const ImportFile&) = delete;
    ImportFile& operator=(const ImportFile&) = delete;
    ~ImportFile()
    {
        if (file_)
            std::fclose(file_);
    }

    bool Opened() const { return file_ && error_ == 0; }
    std::string Failure() const
    {
        //: Why a file could not be opened.
        return error_ == ENOENT   ? UserText::Tr("it is not there")
               : error_ == EACCES ? UserText::Tr("there is no permission to read it")
               : error_ == EISDIR ? UserText::Tr("it is a folder")
                                  : std::string(std::strerror(error_));
    }
    std::uint64_t Size() const { return size_; }
    std::uint64_t Digest() const { return digest_; }

    CsvReader::Source Source()
    {
        return [this](char* buffer, std::size_t size) -> long {
            const std::size_t read = std::fread(buffer, 1, size, file_);
            if (read == 0 && std::ferror(file_))
                return -1;
            for (std::size_t i = 0; i < read; ++i)
                digest_ = (digest_ ^ static_cast<unsigned char>(buffer[i])) * 0x100000001B3ull;  // FNV-1a
            return static_cast<long>(read);
        };
    }

private:
    std::FILE* file_;
    int error_ = 0;
    std::uint64_t size_ = 0;
    std::uint64_t digest_ = 0xCBF29CE484222325ull;
};

std::string FileRefusal(const CsvFailure& failure)
{
    const std::string line = std::to_string(failure.line);
    switch (failure.kind) {
    case CsvFailure::NotText:
        return UserText::Format(UserText::Tr("The file is not a CSV file: line %1 does not hold text."), {line});
    case CsvFailure::StrayQuote:
        return UserText::Format(UserText::Tr("The file is not a CSV file: line %1 has a quote where none can be "
                                             "(within a value that does not begin with one, or after the quote "
                                             "that ends a value)."),
                                {line});
    case CsvFailure::UnclosedQuote:
        return UserText::Format(
            UserText::Tr("The file is not a CSV file: the quote that opens a value on line %1 is never closed."), {line});
    case CsvFailure::TooLong:
        return UserText::Format(
            UserText::Tr("The file is not a CSV file: the row on line %1 is longer than any catalog can take."), {line});
    case CsvFailure::ReadError:
        return UserText::Tr("The file could not be read to its end.");
    }
    return {};
}

std::string BookColumnList()
{
    std::string list;
    for (const char* column : BookColumns)
        list += std::string(list.empty() ? "" : ", ") + column;
    return list;
}

// The first line read and mapped; false, with the refusal, when it cannot serve.
bool ReadFirstLine(CsvReader& reader, ImportCheck& check, ImportColumns& columns)
{
    CsvRecord first;
    if (!reader.Next(first)) {
        check.refusal = reader.Failure() ? FileRefusal(*reader.Failure()) : UserText::Tr("The file is empty.");
        return false;
    }
    check.header = first.fields;
    check.separator = reader.Separator();
    ImportHeader header = ReadImportHeader(first.fields);
    if (header.missing) {
        //: %1 is a column's name and %2 the list of them, which the file must use as they are.
        check.refusal = UserText::Format(
            UserText::Tr("The file has no column named %1. Its first line must name the book columns: %2."),
            {header.missing, BookColumnList()});
        return false;
    }
    if (header.namedTwice) {
        check.refusal =
            UserText::Format(UserText::Tr("The first line of the file names the column %1 twice."), {header.namedTwice});
        return false;
    }
    columns = std::move(header.columns);
    check.ignoredColumns = columns.ignored;
    return true;
}

// The passing rows of the first pass whose ISBNs the catalog has not yet been asked
// about.
struct PendingIsbn {
    std::uint64_t row;
    unsigned long line;
    std::string title;
    CString isbn;
    std::uint64_t bytes;
};

// An empty catalog holds none of the file's ISBNs, and is not asked about them:
// importing a catalog into a new one costs no look at all. (A book another user
// adds meanwhile is found under the lock by the write pass, as one added after its
// batch was looked for would be.)
constexpr const char* AnyBook = "SELECT 1 FROM tomaret_info LIMIT 1";

class CatalogIsbnCheck {
public:
    CatalogIsbnCheck(const CatalogConnection& connection, ImportCheck& check)
        : connection_(connection), check_(check), catalogEmpty_(IsEmpty(connection)),
          anyInCatalog_(connection, FindIsbns.c_str())
    {
    }

    void Add(std::uint64_t row, unsigned long line, std::string_view title, const CString& isbn, std::uint64_t bytes)
    {
        check_.passingBytes += bytes;
        if (catalogEmpty_)
            return;
        pending_.push_back({row, line, std::string(title), isbn, bytes});
        if (pending_.size() == BatchRows)
            Flush();
    }

    // Asks about the ISBNs pending: one question for all of them, and one for each
    // only when the catalog holds any, so that the server compares them as its table
    // does. A question the server rejects finds nothing, as with Save; the table's
    // unique key, where it has one, still guards the import.
    void Flush()
    {
        if (pending_.empty())
            return;
        std::array<std::string_view, BatchRows> isbns;
        for (std::size_t i = 0; i < BatchRows; ++i)
            isbns[i] = pending_[std::min(i, pending_.size() - 1)].isbn.str();
        if (anyInCatalog_.Run(isbns) && anyInCatalog_.RowCount() > 0) {
            for (const PendingIsbn& row : pending_) {
                BoundStatement same = connection_.Execute(FindIsbn, {&row.isbn});
                if (same.RowCount() > 0) {
                    check_.passingBytes -= row.bytes;
                    Refuse(check_, row.row, row.line, row.title, UserText::Tr("A book with this ISBN already exists!"));
                }
            }
        }
        pending_.clear();
    }

    static void Refuse(ImportCheck& check, std::uint64_t row, unsigned long line, std::string_view title,
                       std::string reason)
    {
        check.isRefused[row] = true;
        ++check.refusedRows;
        if (check.refused.size() < MaxListedRefusals)
            check.refused.push_back({line, std::string(title), std::move(reason)});
    }

private:
    // Empty only when the server said so: a question it rejects leaves the looks to do.
    static bool IsEmpty(const CatalogConnection& connection)
    {
        const StoredResult any = connection.Query(AnyBook);
        return any && any.RowCount() == 0;
    }

    const CatalogConnection& connection_;
    ImportCheck& check_;
    bool catalogEmpty_;
    PreparedStatement anyInCatalog_;
    std::vector<PendingIsbn> pending_;
};

// The bytes of a row's book values, as the import sends them.
std::uint64_t ValueBytes(const CsvRecord& record, const ImportColumns& columns)
{
    std::uint64_t bytes = 0;
    for (std::size_t field = 0; field < BookRecord.size(); ++field)
        bytes += record.fields[columns.place[field]].size();
    return bytes;
}

}  // namespace

ImportCheck CheckImportFile(const std::string& path, const CatalogConnection& connection, const CatalogForm& account,
                            LongWork& work)
{
    ImportCheck check;
    check.outcome = ImportCheck::FileRefused;
    ImportFile file(path);
    if (!file.Opened()) {
        check.refusal = UserText::Format(UserText::Tr("The file could not be opened: %1."), {file.Failure()});
        return check;
    }
    CsvReader reader(file.Source());
    ImportColumns columns;
    if (!ReadFirstLine(reader, check, columns))
        return check;

    ImportRowChecks checks(columns, account.LoginID);
    CatalogIsbnCheck inCatalog(connection, check);
    CsvRecord record;
    CatalogForm book;
    while (reader.Next(record)) {
        const std::uint64_t row = check.rows++;
        check.isRefused.push_back(false);
        const std::string reason = checks.Check(record, book);
        if (reason.empty())
            inCatalog.Add(row, record.line, book.Title.str(), book.ISBN, ValueBytes(record, columns));
        else
            CatalogIsbnCheck::Refuse(check, row, record.line, checks.TitleOf(record), reason);
        if (row % RowsBetweenReports == 0 && !work.Continue(LongWork::Reading, reader.BytesRead(), file.Size())) {
            check.outcome = ImportCheck::Cancelled;
            return check;
        }
    }
    if (reader.Failure()) {
        check.refusal = FileRefusal(*reader.Failure());
        return check;
    }
    if (check.rows == 0) {
        check.refusal = UserText::Tr("The file holds no books: it has no rows after its first line.");
        return check;
    }
    inCatalog.Flush();
    check.refusal = BeyondWriteSetLimits(ReadWriteSetLimits(connection), check.PassingRows(), check.passingBytes);
    if (!check.refusal.empty())
        return check;
    std::stable_sort(check.refused.begin(), check.refused.end(),
                     [](const RefusedRow& a, const RefusedRow& b) { return a.line < b.line; });
    check.fileBytes = reader.BytesRead();
    check.fileDigest = file.Digest();
    check.outcome = ImportCheck::Checked;
    return check;
}

namespace {

// The rows of the second pass on their way to the server, a batch at a time, in
// the open transaction. Each batch is first looked for in the catalog, unless the
// table's unique key on ISBN refuses every book that another user has added since
// the first pass: the insert then finds those itself, and costs the server no
// second look at every ISBN. The server inserts a full batch while the next one is
// read from the file, so that neither side waits for the other.
class ImportBatch {
public:
    ImportBatch(const CatalogConnection& connection, const WriteSetLimits& limits)
        : connection_(connection),
          limits_(limits),
          keyGuards_(connection.Query(IsbnUniqueKey).RowCount() > 0),
          anyInCatalog_(connection, FindIsbns.c_str()),
          insertMany_(connection, InsertRecords.c_str())
    {
    }
    ImportBatch(const ImportBatch&) = delete;
    ImportBatch& operator=(const ImportBatch&) = delete;
    ~ImportBatch() { Drain(); }

    // Adds a row that passed, its values in column order; false, with the reason,
    // when sending the batch it completed failed.
    bool Add(unsigned long line, const CsvRecord& record, const ImportColumns& columns)
    {
        Row& row = NextRow();
        row.line = line;
        for (std::size_t field = 0; field < BookRecord.size(); ++field) {
            row.values[field] = record.fields[columns.place[field]];
            bytes_ += row.values[field].size();
        }
        if (count_ == BatchRows || bytes_ >= BatchBytes)
            return Send();
        return true;
    }

    // Sends the rows not yet sent and waits for every answer; false, with the reason,
    // when that failed.
    bool Flush() { return Send() && Finish(); }

    // Waits for the answer to an insert on its way, whatever it is: before anything
    // else goes to the server, the transaction's rollback say.
    void Drain()
    {
        if (inFlight_) {
            inFlight_ = false;
            insertMany_.Finish();
        }
    }

    std::uint64_t Sent() const { return sent_; }
    const std::string& Reason() const { return reason_; }

    // The last book sent, as a form with the account: looked for when the answer to
    // the commit is lost.
    // Lets the statements go while their connection is still there.
    void Free()
    {
        anyInCatalog_.Free();
        insertMany_.Free();
        insertOne_.reset();
    }

    CatalogForm LastBook(const CatalogForm& account) const
    {
        CatalogForm book = account;
        for (std::size_t field = 0; field < BookRecord.size(); ++field)
            book.*BookRecord[field] = last_.values[field];
        return book;
    }

private:
    struct Row {
        unsigned long line = 0;
        std::array<std::string, BookRecord.size()> values;
    };

    Row& NextRow()
    {
        if (rows_.size() == count_)
            rows_.emplace_back();
        return rows_[count_++];
    }

    // Sends the rows read so far, once the server has answered the batch before;
    // false, with the reason, when either failed.
    bool Send()
    {
        if (!Finish())
            return false;
        if (count_ == 0)
            return true;
        std::swap(rows_, sending_);
        sendingCount_ = count_;
        count_ = 0;
        bytes_ = 0;
        if (!keyGuards_ && !NoneInCatalog())
            return false;
        if (sendingCount_ < BatchRows)
            return OneByOne();
        std::vector<std::string_view> values;
        values.reserve(sendingCount_ * BookRecord.size());
        for (std::size_t i = 0; i < sendingCount_; ++i)
            values.insert(values.end(), sending_[i].values.begin(), sending_[i].values.end());
        inFlight_ = insertMany_.Start(values);
        return inFlight_ || ManyRefused();
    }

    // Waits for the answer to the insert on its way, if one is; false, with the
    // reason, when it failed.
    bool Finish()
    {
        if (!inFlight_)
            return true;
        inFlight_ = false;
        if (!insertMany_.Finish())
            return ManyRefused();
        Delivered();
        return true;
    }

    void Delivered()
    {
        last_ = sending_[sendingCount_ - 1];
        sent_ += sendingCount_;
    }

    // Whether the connection broke at any step of the statement: nothing of the
    // import stays then, whether the server ran it or not.
    bool Lost(const PreparedStatement& statement)
    {
        if (!ConnectionBroke(statement.ErrorNumber()))
            return false;
        reason_ = UserText::Tr("The connection to the server was lost while importing, so nothing was imported.");
        return true;
    }

    // Whether the catalog still holds none of the batch's ISBNs: another user may
    // have saved one since the first pass, before this import took the lock.
    bool NoneInCatalog()
    {
        std::array<std::string_view, BatchRows> isbns;
        for (std::size_t i = 0; i < BatchRows; ++i)
            isbns[i] = sending_[std::min(i, sendingCount_ - 1)].values[3];
        if (!anyInCatalog_.Run(isbns)) {
            if (Lost(anyInCatalog_))
                return false;
            return true;  // as in the first pass: the unique key still guards
        }
        if (anyInCatalog_.RowCount() == 0)
            return true;
        unsigned long line = sending_[0].line;
        for (std::size_t i = 0; i < sendingCount_; ++i) {
            if (InCatalog(i)) {
                line = sending_[i].line;
                break;
            }
        }
        AddedSinceChecked(line);
        return false;
    }

    bool InCatalog(std::size_t row) const
    {
        const CString isbn(sending_[row].values[3]);
        return connection_.Execute(FindIsbn, {&isbn}).RowCount() > 0;
    }

    void AddedSinceChecked(unsigned long line)
    {
        reason_ = UserText::Format(UserText::Tr("Since the file was checked, another user has added a book with the "
                                                "ISBN of line %1, so nothing was imported. Import the file again to "
                                                "see which rows cannot be imported now."),
                                   {std::to_string(line)});
    }

    // A full batch the server did not take: why, and when a row of it is to blame,
    // which one.
    bool ManyRefused()
    {
        if (Lost(insertMany_))
            return false;
        if (!RowsOwnFault(insertMany_.ErrorNumber())) {
            Refused(insertMany_.ErrorNumber(), 0);
            return false;
        }
        return OneByOne();
    }

    // A shorter batch goes row by row, and so does one that a row spoilt, to find
    // that row: the rows before it go in, and are rolled back with the rest.
    bool OneByOne()
    {
        if (!insertOne_)
            insertOne_ = std::make_unique<PreparedStatement>(connection_, InsertRecord);
        for (std::size_t i = 0; i < sendingCount_; ++i) {
            const std::array<std::string, BookRecord.size()>& book = sending_[i].values;
            std::array<std::string_view, BookRecord.size()> row;
            std::copy(book.begin(), book.end(), row.begin());
            if (insertOne_->Run(row))
                continue;
            if (Lost(*insertOne_))
                return false;
            // The key refused a book whose ISBN another user has added since the
            // first pass (the rows before it in the batch have other ISBNs).
            if (keyGuards_ && insertOne_->ErrorNumber() == ER_DUP_ENTRY && InCatalog(i))
                AddedSinceChecked(sending_[i].line);
            else
                Refused(insertOne_->ErrorNumber(), RowsOwnFault(insertOne_->ErrorNumber()) ? sending_[i].line : 0);
            return false;
        }
        Delivered();
        return true;
    }

    void Refused(unsigned error, unsigned long line)
    {
        const std::string where = std::to_string(line);
        if (std::string beyond = RowsRefusedByLimit(limits_, error); !beyond.empty())
            reason_ = std::move(beyond);
        else if (line == 0)
            reason_ = CatalogRefused();
        else if (error == ER_DUP_ENTRY)
            reason_ = UserText::Format(UserText::Tr("The catalog already holds a book with the title or the ISBN of "
                                                    "line %1, so nothing was imported."),
                                       {where});
        else
            reason_ = UserText::Format(
                UserText::Tr("The catalog cannot hold a value of line %1 in its column, so nothing was imported."),
                {where});
    }

    const CatalogConnection& connection_;
    const WriteSetLimits& limits_;
    bool keyGuards_;
    PreparedStatement anyInCatalog_;
    PreparedStatement insertMany_;
    std::unique_ptr<PreparedStatement> insertOne_;
    std::vector<Row> rows_;     // the batch being read
    std::size_t count_ = 0;
    std::size_t bytes_ = 0;
    std::vector<Row> sending_;  // the batch sent last
    std::size_t sendingCount_ = 0;
    bool inFlight_ = false;     // its insert waits to be answered
    std::uint64_t sent_ = 0;
    Row last_;
    std::string reason_;
};

ImportWrite NotImported(std::string reason)
{
    ImportWrite write;
    write.outcome = ImportWrite::NotImported;
    write.reason = std::move(reason);
    return write;
}

}  // namespace

ImportWrite WriteImport(const std::string& path, const ImportCheck& check, CatalogConnection& connection,
                        const CatalogForm& account, LongWork& work)
{
    const std::string FileChanged =
        UserText::Tr("The file has changed since it was checked, so nothing was imported. Import it again.");
    // The check may have met another node of the cluster, with limits of its own.
    const WriteSetLimits limits = ReadWriteSetLimits(connection);
    if (std::string beyond = BeyondWriteSetLimits(limits, check.PassingRows(), check.passingBytes); !beyond.empty())
        return NotImported(std::move(beyond));
    NewBookLock newBooks(connection, true);
    if (newBooks.Busy())
        return NotImported(UserText::Tr("Another new book is being saved just now, so nothing was imported. Import "
                                        "the file again in a moment."));
    if (!connection.Run("START TRANSACTION"))
        return NotImported(CatalogRefused());
    ImportBatch batch(connection, limits);

    // Whatever ends the import early ends the transaction too, and nothing stays.
    const auto rollBack = [&](ImportWrite write) {
        batch.Drain();
        connection.Run("ROLLBACK");
        return write;
    };
    ImportFile file(path);
    if (!file.Opened())
        return rollBack(NotImported(UserText::Format(
            UserText::Tr("The file could not be opened again: %1, so nothing was imported."), {file.Failure()})));
    CsvReader reader(file.Source());
    ImportCheck again;
    ImportColumns columns;
    if (!ReadFirstLine(reader, again, columns) || again.header != check.header)
        return rollBack(NotImported(FileChanged));

    CsvRecord record;
    std::uint64_t row = 0;
    for (; reader.Next(record); ++row) {
        if (row >= check.rows)
            return rollBack(NotImported(FileChanged));
        if (!check.isRefused[row] && (record.fields.size() != columns.count || !batch.Add(record.line, record, columns)))
            return rollBack(NotImported(record.fields.size() != columns.count ? FileChanged : batch.Reason()));
        if (row % RowsBetweenReports == 0 && !work.Continue(LongWork::Writing, reader.BytesRead(), file.Size())) {
            ImportWrite cancelled;
            cancelled.outcome = ImportWrite::Cancelled;
            return rollBack(cancelled);
        }
    }
    if (!batch.Flush())
        return rollBack(NotImported(batch.Reason()));
    if (reader.Failure() || row != check.rows || reader.BytesRead() != check.fileBytes ||
        file.Digest() != check.fileDigest || batch.Sent() != check.PassingRows())
        return rollBack(NotImported(FileChanged));
    // The last moment at which a Cancel still keeps every book out.
    if (!work.Continue(LongWork::Writing, file.Size(), file.Size())) {
        ImportWrite cancelled;
        cancelled.outcome = ImportWrite::Cancelled;
        return rollBack(cancelled);
    }

    ImportWrite write;
    write.imported = batch.Sent();
    const WriteOutcome committed = connection.CommitTransaction();
    if (committed == WriteOutcome::Written) {
        write.outcome = ImportWrite::Imported;
        return write;
    }
    // The commit was the connection's last statement: its error number is still there.
    const std::string beyond = CommitRefusedByLimit(limits, mysql_errno(g_mysql));
    newBooks.Release();
    if (committed != WriteOutcome::AnswerLost)
        return rollBack(NotImported(beyond.empty() ? CatalogRefused() : beyond));
    // The answer to the commit is lost: the catalog holds the last book sent only if
    // it holds them all. The broken connection goes first, as a save's does, since
    // the look-up's connection takes its place as the running operation's.
    batch.Free();
    connection.Close();
    switch (LookForSavedBook(batch.LastBook(account), false)) {
    case SaveOutcome::Saved:
        write.outcome = ImportWrite::Imported;
        return write;
    case SaveOutcome::NotSaved:
    case SaveOutcome::IsbnTaken:
    case SaveOutcome::TitleGone:
    case SaveOutcome::Conflict:
        return NotImported(UserText::Tr("The connection to the server was lost while importing, so nothing was imported."));
    case SaveOutcome::Unknown:
        break;
    }
    write.outcome = ImportWrite::Unknown;
    write.imported = 0;
    return write;
}

bool SaveRefusedRows(const std::string& path, const ImportCheck& check, const std::string& target,
                     std::string& failure)
{
    ImportFile file(path);
    if (!file.Opened()) {
        //: Why the refused rows could not be saved.
        failure = UserText::Format(UserText::Tr("the file it came from could not be opened again: %1"), {file.Failure()});
        return false;
    }
    ReplacingFile refused(target);
    if (!refused.File()) {
        failure = refused.Failure();
        return false;
    }
    CsvReader reader(file.Source());
    CsvWriter writer(check.separator);
    CsvRecord record;
    bool first = true;
    bool written = true;
    for (std::uint64_t row = 0; written && reader.Next(record);) {
        if (!first && (row >= check.isRefused.size() || !check.isRefused[row++]))
            continue;
        first = false;
        for (const std::string& value : record.fields)
            writer.Field(value);
        writer.EndRecord();
        if (writer.Pending() >= BatchBytes)
            written = writer.WriteTo(refused.File());
    }
    written = written && writer.WriteTo(refused.File());
    if (!written)
        refused.NoteFailure(errno);
    else if (reader.Failure() || file.Digest() != check.fileDigest) {
        failure = UserText::Tr("the file it came from has changed since it was checked");
        return false;
    }
    if (!refused.Complete()) {
        failure = refused.Failure();
        return false;
    }
    return true;
}
