// SPDX-License-Identifier: GPL-3.0-or-later
#include "FaultProxy.h"

#include "Sockets.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <span>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

struct FaultProxy::Fault {
    enum class Kind {
        None,
        DropBeforeStatement,
        DropBeforeReply,
        StallBeforeReply,
        DropAfterRows,
        ErrorAfterRows,
        StallAfterRows
    };
    Kind kind = Kind::None;
    std::string statement;  // a piece of the statement's text
    unsigned rows = 0;
    unsigned errorNumber = 0;
    unsigned passOver = 0;  // matching statements still to let by
};

// What the proxy's threads and the test share, under one lock.
struct FaultProxy::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    Fault armed;             // taken (kind None again) by the connection that sent its statement
    bool struck = false;
    bool released = false;
    bool refuseOnceStruck = false;
    unsigned long struckConnection = 0;
    int wake = -1;           // the read end of the pipe that ends every thread
    std::vector<std::thread> sessions;
};

namespace {

constexpr std::uint8_t ComQuit = 0x01;
constexpr std::uint8_t ComQuery = 0x03;
constexpr std::uint8_t ComStmtPrepare = 0x16;
constexpr std::uint8_t ComStmtExecute = 0x17;
constexpr std::uint8_t ComStmtSendLongData = 0x18;
constexpr std::uint8_t ComStmtClose = 0x19;
constexpr std::uint8_t ComStmtBulkExecute = 0xfa;

constexpr std::uint8_t OkHeader = 0x00;
constexpr std::uint8_t EofHeader = 0xfe;
constexpr std::uint8_t ErrHeader = 0xff;

constexpr std::uint32_t ClientCompress = 1u << 5;
constexpr std::uint32_t ClientSsl = 1u << 11;
constexpr std::uint32_t ClientDeprecateEof = 1u << 24;
constexpr std::uint16_t ServerMoreResultsExist = 8;

// The statement id MariaDB's direct execution gives: the one prepared last.
constexpr std::uint32_t LastPreparedStatement = 0xffffffff;

std::uint32_t Little(std::string_view bytes, std::size_t at, std::size_t count)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count && at + i < bytes.size(); ++i)
        value |= std::uint32_t(std::uint8_t(bytes[at + i])) << (8 * i);
    return value;
}

// A length-encoded integer at `at`; `at` moves past it.
std::uint64_t LengthEncoded(std::string_view bytes, std::size_t& at)
{
    if (at >= bytes.size())
        return 0;
    const std::uint8_t first = std::uint8_t(bytes[at++]);
    std::size_t size = first < 0xfb ? 0 : first == 0xfc ? 2 : first == 0xfd ? 3 : first == 0xfe ? 8 : 0;
    if (size == 0)
        return first < 0xfb ? first : 0;
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size && at < bytes.size(); ++i)
        value |= std::uint64_t(std::uint8_t(bytes[at++])) << (8 * i);
    return value;
}

// One packet of the framing: a 3-byte payload length, a sequence number, the payload.
struct Packet {
    std::uint8_t sequence = 0;
    std::string_view payload;
    std::string_view whole;  // header included, as it travels

    std::uint8_t Header() const { return payload.empty() ? 0 : std::uint8_t(payload[0]); }
    // An EOF packet, not a text row that begins with a length of 0xfe.
    bool IsEof() const { return Header() == EofHeader && payload.size() < 9; }
    bool IsError() const { return Header() == ErrHeader; }
    bool IsOk() const { return Header() == OkHeader; }
};

// Takes the whole packets at the front of `buffer` one at a time.
class PacketReader {
public:
    explicit PacketReader(std::string& buffer) : buffer_(buffer) {}

    bool Next(Packet& packet)
    {
        if (buffer_.size() - offset_ < 4)
            return false;
        const std::string_view rest(buffer_.data() + offset_, buffer_.size() - offset_);
        const std::size_t length = Little(rest, 0, 3);
        if (rest.size() < 4 + length)
            return false;
        packet.sequence = std::uint8_t(rest[3]);
        packet.payload = rest.substr(4, length);
        packet.whole = rest.substr(0, 4 + length);
        offset_ += 4 + length;
        return true;
    }
    // Puts the packet last taken back, to be taken again later.
    void Unread(const Packet& packet) { offset_ -= packet.whole.size(); }
    // Drops what was taken from the buffer.
    void Consume()
    {
        buffer_.erase(0, offset_);
        offset_ = 0;
    }

private:
    std::string& buffer_;
    std::size_t offset_ = 0;
};

std::string ErrorPacket(std::uint8_t sequence, unsigned errorNumber)
{
    std::string payload;
    payload += char(ErrHeader);
    payload += char(errorNumber & 0xff);
    payload += char((errorNumber >> 8) & 0xff);
    payload += "#HY000";
    payload += "Error injected by the test's fault proxy";
    std::string packet;
    packet += char(payload.size() & 0xff);
    packet += char((payload.size() >> 8) & 0xff);
    packet += char((payload.size() >> 16) & 0xff);
    packet += char(sequence);
    return packet + payload;
}

sockaddr_un SocketAddress(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        throw std::runtime_error("socket path too long for sockaddr_un: " + path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

int ConnectTo(const std::string& path)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    const sockaddr_un address = SocketAddress(path);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Waits until one of `watched` can be read. False when the last of them, the
// proxy's wake pipe, can: the proxy is ending.
bool WaitToRead(std::span<pollfd> watched)
{
    for (;;) {
        if (poll(watched.data(), watched.size(), -1) >= 0)
            return watched.back().revents == 0;
        if (errno != EINTR)
            return false;
    }
}

// One client's connection and the proxy's own connection to the server for it.
class Session {
public:
    Session(int client, int server, std::shared_ptr<FaultProxy::Shared> shared)
        : client_(client), server_(server), shared_(std::move(shared))
    {
    }
    ~Session()
    {
        close(client_);
        close(server_);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void Run();

private:
    // What the server's answer to one command looks like.
    struct Reply {
        enum class Kind { None, Result, Prepare, Single } kind = Kind::Single;
        std::string statement;  // for a prepare: the text it prepares
        FaultProxy::Fault fault;
        enum class Stage { First, Columns, ColumnsEof, Rows, Definitions } stage = Stage::First;
        std::uint64_t pending = 0;  // column or definition packets still to come
        unsigned rows = 0;
        bool swallowed = false;     // the client was told the statement failed: it hears no more of it
    };
    // What becomes of one packet: forwarded, kept from the other side, the end of the
    // connection, or held until the test releases it.
    enum class Verdict { Go, Swallow, Drop, Stall };

    bool Read(int from, std::string& into);
    Verdict FromClient(const Packet& packet);
    Verdict FromServer(const Packet& packet);
    Verdict PreparePacket(Reply& reply, const Packet& packet);
    Verdict ResultPacket(Reply& reply, const Packet& packet);
    Reply Command(const Packet& packet);
    void Strike();
    bool Stopping() const;
    bool WaitForRelease();

    int client_;
    int server_;
    std::shared_ptr<FaultProxy::Shared> shared_;

    std::string fromClient_, fromServer_;
    std::string toClient_, toServer_;

    enum class Phase { Greeting, Handshake, Authenticating, Commands, Opaque } phase_ = Phase::Greeting;
    std::uint32_t serverCapabilities_ = 0;
    std::uint32_t capabilities_ = 0;  // what both sides declared
    unsigned long connectionId_ = 0;
    std::map<std::uint32_t, std::string> prepared_;
    std::string lastPrepared_;
    std::deque<Reply> replies_;
};

bool Session::Read(int from, std::string& into)
{
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t got = recv(from, chunk, sizeof chunk, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        into.append(chunk, std::size_t(got));
        return true;
    }
}

bool Session::Stopping() const
{
    pollfd wake{shared_->wake, POLLIN, 0};
    return poll(&wake, 1, 0) > 0;
}

void Session::Strike()
{
    std::lock_guard lock(shared_->mutex);
    shared_->struck = true;
    shared_->struckConnection = connectionId_;
    shared_->changed.notify_all();
}

bool Session::WaitForRelease()
{
    for (;;) {
        {
            std::lock_guard lock(shared_->mutex);
            if (shared_->released)
                return true;
        }
        pollfd watched[2] = {{shared_->wake, POLLIN, 0}, {client_, POLLRDHUP, 0}};
        if (poll(watched, 2, 20) > 0)
            return false;  // the proxy ends, or the client went away
    }
}

void Session::Run()
{
    for (;;) {
        pollfd watched[3] = {{client_, POLLIN, 0}, {server_, POLLIN, 0}, {shared_->wake, POLLIN, 0}};
        if (!WaitToRead(watched))
            return;

        for (int side = 0; side < 2; ++side) {
            if (!watched[side].revents)
                continue;
            const bool client = side == 0;
            std::string& in = client ? fromClient_ : fromServer_;
            std::string& out = client ? toServer_ : toClient_;
            if (!Read(client ? client_ : server_, in)) {
                // One side went: forward what it sent before, then end both.
                SendAll(client ? server_ : client_, in);
                return;
            }
            if (phase_ == Phase::Opaque) {
                out += in;
                in.clear();
            }
            PacketReader reader(in);
            Packet packet;
            while (phase_ != Phase::Opaque && reader.Next(packet)) {
                const Verdict verdict = client ? FromClient(packet) : FromServer(packet);
                if (verdict == Verdict::Drop) {
                    SendAll(client ? server_ : client_, out);
                    return;
                }
                if (verdict == Verdict::Stall) {
                    reader.Unread(packet);
                    reader.Consume();
                    if (!SendAll(client_, toClient_))
                        return;
                    toClient_.clear();
                    Strike();
                    if (!WaitForRelease())
                        return;
                    continue;  // the same packet again, now released
                }
                if (verdict == Verdict::Go)
                    out += packet.whole;
            }
            reader.Consume();
            if (phase_ == Phase::Opaque) {
                out += in;  // the rest of a packet that switched to encryption or compression
                in.clear();
            }
            if (!SendAll(client ? server_ : client_, out))
                return;
            out.clear();
        }
        if (Stopping())
            return;
    }
}

Session::Verdict Session::FromClient(const Packet& packet)
{
    if (phase_ == Phase::Handshake) {
        // The handshake response (or a request to switch to TLS) names the client's capabilities.
        capabilities_ = serverCapabilities_ & Little(packet.payload, 0, 4);
        phase_ = (capabilities_ & ClientSsl) ? Phase::Opaque : Phase::Authenticating;
        return Verdict::Go;
    }
    if (phase_ != Phase::Commands || packet.sequence != 0)
        return Verdict::Go;  // authentication data, or the continuation of a long command

    Reply reply = Command(packet);
    if (reply.fault.kind == FaultProxy::Fault::Kind::DropBeforeStatement) {
        Strike();
        return Verdict::Drop;
    }
    if (reply.kind != Reply::Kind::None)
        replies_.push_back(std::move(reply));
    return Verdict::Go;
}

// A command from the client: what its answer will look like, and whether the armed
// fault is for its statement.
Session::Reply Session::Command(const Packet& packet)
{
    Reply reply;
    switch (packet.Header()) {
    case ComQuit:
    case ComStmtSendLongData:
    case ComStmtClose:
        reply.kind = Reply::Kind::None;
        return reply;
    case ComQuery:
        reply.kind = Reply::Kind::Result;
        reply.statement = std::string(packet.payload.substr(1));
        break;
    case ComStmtPrepare:
        reply.kind = Reply::Kind::Prepare;
        reply.statement = std::string(packet.payload.substr(1));
        return reply;  // preparing runs nothing
    case ComStmtExecute:
    case ComStmtBulkExecute: {
        reply.kind = Reply::Kind::Result;
        const std::uint32_t id = Little(packet.payload, 1, 4);
        if (id == LastPreparedStatement)
            reply.statement = lastPrepared_;
        else if (auto found = prepared_.find(id); found != prepared_.end())
            reply.statement = found->second;
        break;
    }
    default:
        return reply;  // one packet: OK or error
    }

    std::lock_guard lock(shared_->mutex);
    FaultProxy::Fault& armed = shared_->armed;
    if (armed.kind != FaultProxy::Fault::Kind::None && reply.statement.find(armed.statement) != std::string::npos) {
        if (armed.passOver > 0)
            --armed.passOver;
        else
            reply.fault = std::exchange(armed, {});
    }
    return reply;
}

Session::Verdict Session::FromServer(const Packet& packet)
{
    switch (phase_) {
    case Phase::Greeting: {
        // Protocol version, the server's version text, the connection id, the first
        // part of the scramble and a filler, then the capabilities in two halves
        // around the character set and the status.
        const std::size_t versionEnd = packet.payload.find('\0', 1);
        if (versionEnd != std::string_view::npos) {
            const std::size_t at = versionEnd + 1;
            connectionId_ = Little(packet.payload, at, 4);
            const std::size_t capabilities = at + 4 + 8 + 1;
            serverCapabilities_ = Little(packet.payload, capabilities, 2) |
                                  Little(packet.payload, capabilities + 2 + 1 + 2, 2) << 16;
        }
        phase_ = Phase::Handshake;
        return Verdict::Go;
    }
    case Phase::Authenticating:
        if (packet.IsOk())
            phase_ = (capabilities_ & ClientCompress) ? Phase::Opaque : Phase::Commands;
        return Verdict::Go;
    case Phase::Commands:
        break;
    default:
        return Verdict::Go;
    }

    if (replies_.empty())
        return Verdict::Go;  // nothing asked for: a notice before the server closes, say
    Reply& reply = replies_.front();
    if (reply.fault.kind == FaultProxy::Fault::Kind::DropBeforeReply) {
        Strike();
        return Verdict::Drop;
    }
    if (reply.fault.kind == FaultProxy::Fault::Kind::StallBeforeReply) {
        reply.fault = {};
        return Verdict::Stall;  // once released, this packet and the rest go through
    }

    switch (reply.kind) {
    case Reply::Kind::Prepare:
        return PreparePacket(reply, packet);
    case Reply::Kind::Result:
        return ResultPacket(reply, packet);
    default:
        replies_.pop_front();
        return Verdict::Go;
    }
}

// The answer to a prepare: the statement's id and counts, then a definition packet
// for each parameter and column, with an EOF after each group.
Session::Verdict Session::PreparePacket(Reply& reply, const Packet& packet)
{
    if (reply.stage == Reply::Stage::First) {
        if (!packet.IsOk()) {
            replies_.pop_front();
            return Verdict::Go;
        }
        const std::uint32_t id = Little(packet.payload, 1, 4);
        prepared_[id] = reply.statement;
        lastPrepared_ = reply.statement;
        const std::uint32_t columns = Little(packet.payload, 5, 2);
        const std::uint32_t parameters = Little(packet.payload, 7, 2);
        const bool eofs = !(capabilities_ & ClientDeprecateEof);
        reply.pending = columns + parameters + (eofs && columns ? 1 : 0) + (eofs && parameters ? 1 : 0);
        reply.stage = Reply::Stage::Definitions;
    } else {
        --reply.pending;
    }
    if (reply.pending == 0)
        replies_.pop_front();
    return Verdict::Go;
}

// One packet of the answer to a statement: an OK or error packet, or a result set
// (column count, column definitions, EOF, rows, EOF), perhaps several in a row.
Session::Verdict Session::ResultPacket(Reply& reply, const Packet& packet)
{
    using Stage = Reply::Stage;
    using Kind = FaultProxy::Fault::Kind;
    const bool eofs = !(capabilities_ & ClientDeprecateEof);
    const Verdict pass = reply.swallowed ? Verdict::Swallow : Verdict::Go;
    auto finish = [&](std::uint16_t status) {
        if (status & ServerMoreResultsExist) {
            reply.stage = Stage::First;
            reply.rows = 0;
        } else {
            replies_.pop_front();
        }
        return pass;
    };

    switch (reply.stage) {
    case Stage::First: {
        if (packet.IsOk()) {
            std::size_t at = 1;
            LengthEncoded(packet.payload, at);  // affected rows
            LengthEncoded(packet.payload, at);  // insert id
            return finish(std::uint16_t(Little(packet.payload, at, 2)));
        }
        if (packet.IsError())
            return finish(0);
        std::size_t at = 0;
        reply.pending = LengthEncoded(packet.payload, at);
        // A server that caches prepared statements' columns says whether they follow.
        const bool columnsFollow = at >= packet.payload.size() || packet.payload[at] != 0;
        reply.stage = columnsFollow && reply.pending ? Stage::Columns : eofs ? Stage::ColumnsEof : Stage::Rows;
        return pass;
    }
    case Stage::Columns:
        if (--reply.pending == 0)
            reply.stage = eofs ? Stage::ColumnsEof : Stage::Rows;
        return pass;
    case Stage::ColumnsEof:
        reply.stage = Stage::Rows;
        return pass;
    case Stage::Rows:
        break;
    default:
        return pass;
    }

    if ((reply.fault.kind == Kind::DropAfterRows || reply.fault.kind == Kind::ErrorAfterRows ||
         reply.fault.kind == Kind::StallAfterRows) &&
        reply.rows == reply.fault.rows) {
        const FaultProxy::Fault fault = std::exchange(reply.fault, {});
        if (fault.kind == Kind::DropAfterRows) {
            Strike();
            return Verdict::Drop;  // the rows before this one still reach the client
        }
        if (fault.kind == Kind::StallAfterRows)
            return Verdict::Stall;  // once released, this packet and the rest go through
        // In place of this packet the client gets the error, which ends the statement
        // for it; the rest of the server's answer is read and kept from it.
        toClient_ += ErrorPacket(packet.sequence, fault.errorNumber);
        Strike();
        reply.swallowed = true;
        return ResultPacket(reply, packet);
    }
    if (packet.IsEof())
        return finish(std::uint16_t(Little(packet.payload, 3, 2)));
    if (packet.IsError())
        return finish(0);
    ++reply.rows;
    return pass;
}

}  // namespace

FaultProxy::FaultProxy(std::string serverSocket) : shared_(std::make_shared<Shared>())
{
    // A short path: a socket's path must fit the 108 bytes of sockaddr_un.
    std::string directory = (fs::temp_directory_path() / "tomaret-proxy-XXXXXX").string();
    if (!mkdtemp(directory.data()))
        throw std::system_error(errno, std::generic_category(), "cannot make a folder for the fault proxy");
    directory_ = directory;
    socket_ = directory_ + "/proxy.sock";

    listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = SocketAddress(socket_);
    if (listener_ < 0 || bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 16) != 0 || pipe2(wake_, O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "cannot listen on " + socket_);
    shared_->wake = wake_[0];
    acceptor_ = std::thread([this, server = std::move(serverSocket)] { Accept(server); });
}

FaultProxy::~FaultProxy()
{
    // The pipe's one byte stays readable, so every thread sees it.
    const char stop = 0;
    [[maybe_unused]] const ssize_t written = write(wake_[1], &stop, 1);
    acceptor_.join();
    std::vector<std::thread> sessions;
    {
        std::lock_guard lock(shared_->mutex);
        sessions.swap(shared_->sessions);
    }
    for (std::thread& session : sessions)
        session.join();
    close(listener_);
    close(wake_[0]);
    close(wake_[1]);
    std::error_code ignored;
    fs::remove_all(directory_, ignored);
}

void FaultProxy::Accept(const std::string& server)
{
    for (;;) {
        pollfd watched[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        if (!WaitToRead(watched))
            return;
        const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        std::lock_guard lock(shared_->mutex);
        const int upstream = (shared_->struck && shared_->refuseOnceStruck) ? -1 : ConnectTo(server);
        if (upstream < 0) {
            close(client);  // the client finds the server gone
            continue;
        }
        shared_->sessions.emplace_back([client, upstream, shared = shared_] { Session(client, upstream, shared).Run(); });
    }
}

void FaultProxy::Arm(Fault fault)
{
    std::lock_guard lock(shared_->mutex);
    shared_->armed = std::move(fault);
    shared_->struck = false;
    shared_->released = false;
}

void FaultProxy::DropBeforeStatement(std::string statement)
{
    Arm({Fault::Kind::DropBeforeStatement, std::move(statement)});
}

void FaultProxy::DropBeforeReply(std::string statement)
{
    Arm({Fault::Kind::DropBeforeReply, std::move(statement)});
}

void FaultProxy::StallBeforeReply(std::string statement)
{
    Arm({Fault::Kind::StallBeforeReply, std::move(statement)});
}

void FaultProxy::DropAfterRows(std::string statement, unsigned rows)
{
    Arm({Fault::Kind::DropAfterRows, std::move(statement), rows});
}

void FaultProxy::InjectErrorAfterRows(std::string statement, unsigned rows, unsigned errorNumber)
{
    Arm({Fault::Kind::ErrorAfterRows, std::move(statement), rows, errorNumber});
}

void FaultProxy::StallAfterRows(std::string statement, unsigned rows)
{
    Arm({Fault::Kind::StallAfterRows, std::move(statement), rows});
}

void FaultProxy::PassOver(unsigned statements)
{
    std::lock_guard lock(shared_->mutex);
    shared_->armed.passOver = statements;
}

void FaultProxy::RefuseConnectionsOnceStruck()
{
    std::lock_guard lock(shared_->mutex);
    shared_->refuseOnceStruck = true;
}

bool FaultProxy::Struck() const
{
    std::lock_guard lock(shared_->mutex);
    return shared_->struck;
}

bool FaultProxy::WaitUntilStruck(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(shared_->mutex);
    return shared_->changed.wait_for(lock, timeout, [&] { return shared_->struck; });
}

unsigned long FaultProxy::StruckConnectionId() const
{
    std::lock_guard lock(shared_->mutex);
    return shared_->struckConnection;
}

void FaultProxy::Release()
{
    std::lock_guard lock(shared_->mutex);
    shared_->released = true;
}
