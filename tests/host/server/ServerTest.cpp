/*
 * Runs a real Server on its port, over a back end that checks instead of drawing, and plays
 * clients against it: orderly ones, ones that send malformed or untimely commands, and ones that
 * stall, trickle or hold on to the lock. Play sends a session up to a chosen command, and the test
 * then goes on from that state. Many tests end with NextClientRenders, which needs the lock and so
 * proves both that it came free and that the server still works. Time limits are set short for the
 * limit under test and long for the others, so that it is clear which one acted. Cases that need
 * another process or little address space run in a forked child.
 */
#include "host/server/Server.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <thread>
#include <vector>

#include "foundation/log/Log.h"
#include "host/server/Client.h"
#include "host/server/Conversation.h"
#include "host/server/RemoteBackend.h"
#include "host/server/RenderServerElection.h"

namespace voxtrel {
namespace {

using namespace std::chrono_literals;
using enum ServerCommand;
using platform::Socket;
using test::Message;
using test::Word;

/// The address space that the process has taken.
size_t VirtualBytes() {
    // The first field of statm is the total size of the process in pages. If it cannot be read,
    // the result is 0.
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    statm >> pages;
    return pages * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// Holds the back end and the server that borrows it, with helpers for both ways to connect:
// ServerLink, which greets by itself, and a bare Socket for tests that decide on each byte.
class ServerTest : public ::testing::Test {
protected:
    ~ServerTest() override {
        // The server goes first, so that its connections have given back the lock and their
        // instances before the back end is asked whether any are left.
        server_.reset();
        EXPECT_TRUE(backend_.IsClean());
    }

    // By default the server does not linger for idle clients when it ends, which keeps the tests
    // short.
    void Start(ServerTimeouts timeouts = {.idleClients = 0ms}) {
        // The listener is opened before emplace destroys an earlier server, so a test that starts
        // several resets server_ in between.
        server_.emplace(platform::Listener::Open(GetServerPort()), backend_, timeouts);
    }

    // Throws if there is no link, which fails the test at once.
    static ServerLink Connect() { return ServerLink::Connect(GetServerPort()).value(); }

    /// Sends a whole frame's messages ahead of `stop`, and returns the pixels if it gets so far.
    static std::vector<uint8_t> Play(ServerLink& link, std::optional<ServerCommand> stop = {}) {
        std::vector<uint8_t> pixels;
        for (const auto& [command, payload] : test::WholeFrame()) {
            // The command named by stop is not sent. Without one, the session runs through to
            // Unlock and leaves the lock free.
            if (command == stop) break;
            EXPECT_EQ(link.SendCommand(command, payload), ServerReply::Done) << int(command);
            std::array<uint8_t, 4> linesLength;
            // After the reply to GetLosses comes the length of the lines. It has to be read here,
            // or the next command would take it for its own reply.
            if (command == GetLosses && !link.Receive(linesLength)) break;
            if (command != EndFrame) continue;
            // The pixels follow the reply to EndFrame. If the session stopped earlier, the vector
            // that is returned stays empty.
            pixels.resize(test::kTinyImage.SizeInBytes());
            EXPECT_TRUE(link.Receive(pixels));
        }
        return pixels;
    }

    /// Renders frames in the lock that the link holds, each from its output to its end or, when
    /// `abort`, to its sample and an abort. The first reply that is not `Done`, if any.
    static ServerReply PlayFrame(ServerLink& link, bool abort) {
        // Greeting and locking come before SetOutput in the list and are skipped, so the link must
        // hold the lock already.
        const std::vector<Message> frame = test::WholeFrame();
        const auto first = std::ranges::find(frame, SetOutput, &Message::command);
        const auto last =
            std::ranges::find(frame, abort ? RenderSample : EndFrame, &Message::command);
        // The last command is included. With abort that is RenderSample, and AbortFrame then
        // follows in place of the losses and the pixels.
        for (auto message = first; message <= last; ++message) {
            const ServerReply reply = link.SendCommand(message->command, message->payload);
            if (reply != ServerReply::Done) return reply;
            // What comes after the reply: 16 bytes of pixels for EndFrame, 4 bytes of length for
            // GetLosses. For other commands the buffer is not used.
            std::vector<uint8_t> data(message->command == EndFrame ? 16 : 4);
            if ((message->command == GetLosses || message->command == EndFrame) &&
                !link.Receive(data)) {
                return ServerReply::Failed;
            }
        }
        return abort ? link.SendCommand(AbortFrame) : ServerReply::Done;
    }

    // Waits for the lock as long as another client has it, so tests also time this call to see how
    // soon a holder was cut off.
    static bool NextClientRenders() {
        ServerLink link = Connect();
        return Play(link) == std::vector<uint8_t>(16, test::CheckingBackend::kPaint);
    }

    static bool IsOpen(ServerLink& link) {
        // The server acknowledges a command number it does not know, so this probes the connection
        // without changing the session. It is a message like any other, though, and ends the
        // client's silence.
        return link.SendCommand(ServerCommand{999}) == ServerReply::Done;
    }

    /// A connection that has said who it is, and no more.
    static Socket Greeted() {
        // ServerLink would greet and read replies by itself. A bare socket lets a test send half a
        // message or leave a reply unread.
        Socket socket = Socket::Connect(GetServerPort());
        std::array<uint8_t, 4> reply{};
        const Message greeting{Greet, Encode(BuildStamp::OfThisBuild())};
        EXPECT_TRUE(socket.Send(greeting.Framed()) && socket.Receive(reply));
        return socket;
    }

    /// Whether the server, hanging up on a holder of the lock, said that it had kept it waiting.
    static bool HearsItKeptTheServerWaiting(const Socket& socket) {
        // Expects exactly one reply and then the end of the stream, so the second read has to
        // fail.
        ServerReply reply{};
        std::array<uint8_t, 1> more{};
        return socket.Receive(WritableBytesOf(reply)) && reply == ServerReply::KeptWaiting &&
               !socket.Receive(more);
    }

    /// Whether the server hangs up within `limit`, rather than answer or wait.
    static bool HangsUpWithin(const Socket& socket, std::chrono::milliseconds limit) {
        const auto start = std::chrono::steady_clock::now();
        std::array<uint8_t, 4> reply{};
        // The deadline lies beyond the limit, so that a server that does nothing is told from one
        // that hangs up. With a limit of 5 s, silence ends the read after 10 s, and the elapsed
        // time then makes the result false.
        const bool answered = socket.Receive(reply, start + 2 * limit);
        return !answered && std::chrono::steady_clock::now() - start < limit;
    }

    // Declared before the server, which uses it and must be destroyed first.
    test::CheckingBackend backend_;
    std::optional<Server> server_;
};

// After two unknown commands that are answered, sends a length that no message can have. 3 is
// among them because the command alone takes 4 bytes.
TEST_F(ServerTest, AcknowledgesAnUnknownCommandAndHangsUpOnABadLength) {
    Start();
    for (const int32_t length : {-1, 0, 3, std::numeric_limits<int32_t>::max()}) {
        const Socket socket = Greeted();
        std::array<uint8_t, 4> reply{};
        // A length of 4 and then command 999, which is 0x3E7, lowest byte first.
        ASSERT_TRUE(socket.Send(std::array<uint8_t, 8>{4, 0, 0, 0, 0xE7, 3, 0, 0}));
        ASSERT_TRUE(socket.Receive(reply));
        // Done is 1 on the wire.
        EXPECT_EQ(reply, (std::array<uint8_t, 4>{1, 0, 0, 0}));

        // The length is 102401 with the command counted in. A large unknown message is read to its
        // end and acknowledged like a small one.
        const Message large{ServerCommand{999}, std::vector<uint8_t>(102401 - 4)};
        EXPECT_TRUE(socket.Send(large.Framed()) && socket.Receive(reply));
        // Only the length is sent, so the server has to judge it without waiting for more.
        EXPECT_TRUE(socket.Send(BytesOf(length)));
        EXPECT_FALSE(socket.Receive(reply)) << length;
    }
    EXPECT_TRUE(NextClientRenders());
}

TEST_F(ServerTest, ServesTheNextClientAfterRandomBytes) {
    Start();
    // A fixed seed, so each run sends the same bytes and a failure can be repeated.
    std::mt19937 generator(5000);
    for (int client = 0; client < 20; ++client) {
        // Half of them take the lock first, so that the rest reaches the commands.
        std::vector<uint8_t> bytes(4096);
        for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(generator());
        if (client % 2) std::ranges::copy(Message{Lock}.Framed(), bytes.begin());
        // The socket closes at the end of each round, whatever the server was doing with the
        // bytes.
        const Socket socket = Socket::Connect(GetServerPort());
        EXPECT_TRUE(socket.Send(bytes));
    }
    EXPECT_TRUE(NextClientRenders());
}

TEST_F(ServerTest, HangsUpOnWhatIsMalformedOrOutOfOrderAndServesTheNextClient) {
    // The frame is 32768 on a side, large enough that a case with a big buffer is refused for the
    // buffer and not for reaching outside the frame.
    const auto output = [](OutputBufferDesc buffer, Int2 origin = {}) {
        return Message{SetOutput, Encode(FrameOutput{buffer, {32768, 32768}, origin})};
    };
    InstanceValues sixthGroup = test::SmallestSettings();
    // Groups are counted from 0, so 5 names the sixth.
    sixthGroup.finishGroup = 5;
    RenderSettings ninthLight = test::SmallestRequest();
    ninthLight.shadow.shadowMapLightCount = 9;

    // Each row plays the session up to inPlaceOf and then sends message instead. In the row with 4
    // GB, 32768 rows of 131072 bytes make exactly 2^32, which a 32-bit size would see as 0.
    // Outside the frame means a buffer 2 wide at 32767, ending at 32769 in a frame of 32768. Other
    // pixels have the announced size but belong to a different command. For the scene in use,
    // SetRender has already put its models on the draw list.
    const struct {
        const char* what;
        ServerCommand inPlaceOf;
        Message message;
    } cases[] = {
        {"no lock", Lock, output(test::kTinyImage)},
        {"nothing to unlock", Lock, {Unlock}},
        {"locked twice", SetOutput, {Lock}},
        {"no output", SetOutput, {SetupFrame, Encode(test::SmallestRequest())}},
        {"no frame", SetupFrame, {EndFrame}},
        {"no settings", SetSettings, {BuildParticles}},
        {"settings used up", SetRequest, {BuildParticles}},
        {"no sample", SetRequest, {RenderSample, Word(1.0f)}},
        {"scene in use", RenderSample, {SetScene}},
        {"instance in use", RenderSample, {ReleaseInstance}},
        {"3 bytes a channel", SetOutput, output({2, 2, 3, 24})},
        {"short rows", SetOutput, output({2, 2, 1, 7})},
        {"4 GB", SetOutput, output({32768, 32768, 1, 131072})},
        {"outside the frame", SetOutput, output(test::kTinyImage, {32767, 0})},
        {"too few pixels", OverrideLayerPixels, {OverrideLayerPixels, std::vector<uint8_t>(15)}},
        {"other pixels", OverrideLayerPixels, {TextureMapPixels, std::vector<uint8_t>(16)}},
        {"slot 15", SetOutline, {SetOutline, Encode(OutlineHeader{15, 1})}},
        {"no such contour", SetContour, {SetContour, Encode(ContourHeader{14, 1, 0})}},
        {"missing points", SetContour, {SetContour, Encode(ContourHeader{14, 0, 1})}},
        {"part of a light", SetLights, {SetLights, std::vector<uint8_t>(9)}},
        {"group 6", SetSettings, {SetSettings, Encode(sixthGroup)}},
        {"9 shadow maps", SetupFrame, {SetupFrame, Encode(ninthLight)}},
        {"negative index", SetRender, {SetRender, Word<int64_t>(-1)}},
        {"no samples", RenderSample, {RenderSample, Word(0.0f)}},
        {"needless payload", BuildParticles, {BuildParticles, Word(0)}},
    };
    Start();
    for (const auto& [what, inPlaceOf, message] : cases) {
        SCOPED_TRACE(what);
        ServerLink link = Connect();
        Play(link, inPlaceOf);
        // Failed alone could also be an ordinary refusal that keeps the connection, as for a frame
        // that is too large. The next line shows that the server hung up.
        EXPECT_EQ(link.SendCommand(message.command, message.payload), ServerReply::Failed);
        EXPECT_FALSE(IsOpen(link));
        EXPECT_TRUE(NextClientRenders());
    }
}

// Stops ahead of BuildParticles. The request is still accepted, and it is SetRender that finds an
// instance with nothing built.
TEST_F(ServerTest, DrawsNoInstanceWhoseParticlesWereNotBuilt) {
    Start();
    ServerLink link = Connect();
    Play(link, BuildParticles);
    EXPECT_EQ(link.SendCommand(SetRequest, Encode(test::SmallestRequest())), ServerReply::Done);
    EXPECT_EQ(link.SendCommand(SetRender, Word<int64_t>(0)), ServerReply::Failed);
}

TEST_F(ServerTest, DoesNoMoreWorkInAFrameThanItsSetUpAskedFor) {
    Start();
    // The lens takes 47 positions at the lowest quality.
    ServerLink sampler = Connect();
    // Stops after the first RenderSample, so the loop goes on with the second.
    Play(sampler, GetLosses);
    for (int sample = 2; sample <= 48; ++sample) {
        EXPECT_EQ(sampler.SendCommand(SetRequest, Encode(test::SmallestRequest())),
                  ServerReply::Done);
        // Samples 2 to 47 use up what the set-up allowed, and the 48th is refused. They count
        // although no SetRender comes between them and they have nothing to draw.
        EXPECT_EQ(sampler.SendCommand(RenderSample, Word(float(sample))),
                  sample <= 47 ? ServerReply::Done : ServerReply::Failed);
    }

    ServerLink builder = Connect();
    // Stops when the particles have been built once. New settings are accepted after that, but a
    // second build in the same frame is not.
    Play(builder, SetRequest);
    EXPECT_EQ(builder.SendCommand(SetSettings, Encode(test::SmallestSettings())),
              ServerReply::Done);
    EXPECT_EQ(builder.SendCommand(BuildParticles), ServerReply::Failed);
}

TEST_F(ServerTest, ReportsAFailedSetUpAndAnotherBuild) {
    Start();
    ServerLink link = Connect();
    BuildStamp older = BuildStamp::OfThisBuild();
    // Changes the last element of the version, the smallest difference that a build stamp can
    // show.
    --older.version.back();
    EXPECT_EQ(link.SendCommand(Greet, Encode(older)), ServerReply::Failed);

    // The connection is still good after the refused greeting, for Play greets again on it and
    // takes the lock.
    Play(link, SetOutput);
    // 1024 rows of 4096 bytes are 4 MiB, above the 1 MiB that the back end takes. The description
    // itself is valid, so SetOutput passes and SetupFrame reports the failure.
    link.SendCommand(SetOutput, Encode(FrameOutput{{1024, 1024, 1, 4096}, {1024, 1024}}));
    EXPECT_EQ(link.SendCommand(SetupFrame, Encode(test::SmallestRequest())), ServerReply::Failed);
    // A back end that refuses a frame is not a breach of the protocol, so the client may go on.
    EXPECT_TRUE(IsOpen(link));
}

TEST_F(ServerTest, OutlivesAClientThatDiesAtAnyStepAndACommandThatCrashes) {
    Start();
    // Uses the session as a list of stopping points: one client after another leaves just ahead of
    // each command. Most of them need the lock, so a later one gets on only if the server cleaned
    // up after the one before.
    for (const Message& last : test::WholeFrame()) {
        ServerLink link = Connect();
        Play(link, last.command);
    }
    ServerLink link = Connect();
    Play(link, BuildParticles);
    // The back end throws inside the command, on the server's side.
    backend_.crashes = true;
    EXPECT_EQ(link.SendCommand(BuildParticles), ServerReply::Failed);
    // Has to be switched off first, or the next client's particles would fail too.
    backend_.crashes = false;
    EXPECT_TRUE(NextClientRenders());
}

TEST_F(ServerTest, RefusesEveryCommandBeforeAGreetingFromThisBuild) {
    Start();
    BuildStamp older = BuildStamp::OfThisBuild();
    --older.version.back();
    for (const ServerCommand command : {Lock, ServerCommand{999}, SelectInstance}) {
        // A bare socket, because ServerLink would send the right greeting on its own.
        const Socket socket = Socket::Connect(GetServerPort());
        std::array<uint8_t, 4> reply{};
        ASSERT_TRUE(socket.Send(Message{Greet, Encode(older)}.Framed()) && socket.Receive(reply));
        // Failed is 0 on the wire. The refusal is answered, and the connection ends with the next
        // command.
        EXPECT_EQ(reply, (std::array<uint8_t, 4>{0, 0, 0, 0}));
        // Command 999 is among them: a greeted client has it acknowledged, but before the greeting
        // it is refused like the rest.
        EXPECT_TRUE(socket.Send(Message{command, Word<int64_t>(0)}.Framed()));
        EXPECT_FALSE(socket.Receive(reply)) << int(command);
    }
    EXPECT_TRUE(NextClientRenders());
}

// Each claim is refused before a byte of its payload has come.
TEST_F(ServerTest, HangsUpOnALengthThatTheCommandCannotHaveNow) {
    // What a client has sent before its claim. With these messages it holds the lock, and with
    // those of the next list it has also announced an image of 16 bytes.
    const std::vector<Message> locked{{Lock}};
    const std::vector<Message> announced{
        {Lock},
        {SetOutput, Encode(FrameOutput{test::kTinyImage, {4, 4}, {2, 2}})},
        {DescribeOverrideLayer, Encode(test::kTinyImage)},
    };
    // The payload size is only claimed. 17 is one more than the 16 bytes announced, and the last
    // row is one byte above 1 GiB, the limit that holds even for an unknown command.
    const struct {
        const char* what;
        std::vector<Message> before;
        ServerCommand command;
        uint32_t payloadBytes;
    } cases[] = {
        {"a scene without the lock", {}, SetScene, 1 << 30},
        {"a lock with a payload", {}, Lock, 8},
        {"a long greeting", {}, Greet, 1 << 20},
        {"settings and more", locked, SetSettings, sizeof(InstanceValues) + 1},
        {"more pixels than announced", announced, OverrideLayerPixels, 17},
        {"pixels never announced", locked, TextureMapPixels, 16},
        {"more than a message holds", locked, ServerCommand{999}, (1u << 30) + 1},
    };
    // The limit for resting clients is far beyond the 5 s allowed below, so a hang-up in time must
    // come from the claim.
    Start({.restingClient = 1min, .idleClients = 0ms});
    for (const auto& [what, before, command, payloadBytes] : cases) {
        SCOPED_TRACE(what);
        const Socket socket = Greeted();
        std::array<uint8_t, 4> reply{};
        for (const Message& message : before) {
            ASSERT_TRUE(socket.Send(message.Framed()) && socket.Receive(reply));
        }
        // The length field counts the 4 bytes of the command as well as the payload.
        const std::array<uint32_t, 2> header{payloadBytes + 4, static_cast<uint32_t>(command)};
        ASSERT_TRUE(socket.Send(BytesOf(header)));
        EXPECT_TRUE(HangsUpWithin(socket, 5s));
    }
    EXPECT_TRUE(NextClientRenders());
}

TEST_F(ServerTest, TakesMemoryForALongMessageAsItsBytesArrive) {
    Start();
    const Socket socket = Greeted();
    std::array<uint8_t, 4> reply{};
    ASSERT_TRUE(socket.Send(Message{Lock}.Framed()) && socket.Receive(reply));
    // The server runs in this process, so its memory shows up in this figure.
    const size_t before = VirtualBytes();
    // Claims 1 GiB, the most that a message may hold, and sends 8 MiB of it.
    const std::array<uint32_t, 2> header{(1u << 30) + 4, static_cast<uint32_t>(SetScene)};
    ASSERT_TRUE(socket.Send(BytesOf(header), std::vector<uint8_t>(8 << 20)));
    // Gives the server time to take in what was sent, for there is no reply to wait for in the
    // middle of a message.
    std::this_thread::sleep_for(300ms);
    // Room for the part that came and for what threads reserve, but far below the size that was
    // claimed.
    EXPECT_LT(VirtualBytes(), before + (256 << 20));
}

TEST_F(ServerTest, ClosesAConnectionThatRestsButNotALockHolder) {
    Start({.restingClient = 300ms, .idleClients = 0ms});
    // Three kinds of connection: one that has not greeted, one that has, and one that holds the
    // lock in the middle of a frame.
    const Socket mute = Socket::Connect(GetServerPort());
    ServerLink idle = Connect(), holder = Connect();
    Play(holder, RenderSample);
    EXPECT_TRUE(HangsUpWithin(mute, 5s));
    // Twice the resting limit. The holder is silent as long as the idle client and must be kept,
    // since other limits apply to it.
    std::this_thread::sleep_for(600ms);
    EXPECT_FALSE(IsOpen(idle));
    EXPECT_TRUE(IsOpen(holder));
}

TEST_F(ServerTest, CutsOffASilentClientOnlyWhileItHoldsTheLock) {
    // The resting limit is a minute, so within this test a client can only be cut off as a holder
    // of the lock.
    Start({.restingClient = 1min, .lockHolder = 1s, .idleClients = 0ms});
    ServerLink idle = Connect();
    // Plays the whole session and so has given the lock back. It is then as silent as the other
    // one.
    Play(idle);
    ServerLink silent = Connect();
    Play(silent, RenderSample);
    // Has to wait until the silent holder is cut off, and then gets the lock.
    EXPECT_TRUE(NextClientRenders());
    EXPECT_FALSE(IsOpen(silent));
    EXPECT_TRUE(IsOpen(idle));
}

TEST_F(ServerTest, CutsOffALockHolderThatTricklesAMessage) {
    // The limit on a holder must run from a fixed point. If each byte that arrives started it
    // anew, this client could keep the lock until its message was complete.
    Start({.lockHolder = 1s, .idleClients = 0ms});
    const Socket trickler = Greeted();
    std::array<uint8_t, 4> reply{};
    ASSERT_TRUE(trickler.Send(Message{Lock}.Framed()) && trickler.Receive(reply));

    // Each byte comes well within the limit, and the message would take 16 s in all.
    const std::jthread trickling([&](const std::stop_token& stop) {
        // 8 bytes of length and command and 46 of payload make 54, one every 300 ms.
        for (const uint8_t byte : Message{ServerCommand{999}, std::vector<uint8_t>(46)}.Framed()) {
            if (stop.stop_requested() || !trickler.Send(std::span(&byte, 1))) return;
            std::this_thread::sleep_for(300ms);
        }
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(NextClientRenders());
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    // The reply can still be read although the client's own message was not finished.
    EXPECT_TRUE(HearsItKeptTheServerWaiting(trickler));
}

TEST_F(ServerTest, CutsOffLockHoldersThatStopInsideAMessageEachAtOnce) {
    // A holder may take a minute but may pause within a message for only 300 ms, so the pause is
    // what ends these clients.
    Start({.lockHolder = 1min, .messagePause = 300ms, .idleClients = 0ms});
    std::vector<Socket> claimers;
    for (int count = 0; count < 4; ++count) {
        // The reference is used only within this round, since the vector may move its sockets when
        // it grows.
        const Socket& socket = claimers.emplace_back(Greeted());
        const std::array<uint32_t, 2> header{(1u << 30) + 4, static_cast<uint32_t>(SetScene)};
        // The reply is not awaited. Only one of the four can hold the lock, and a wait for the
        // others would stop the test here.
        ASSERT_TRUE(socket.Send(Message{Lock}.Framed()));
        ASSERT_TRUE(socket.Send(BytesOf(header), std::vector<uint8_t>(1 << 20)));
    }
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(NextClientRenders());
    // Four pauses in a row are little more than a second, whereas waiting out the limit for
    // holders would take minutes.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);
}

TEST_F(ServerTest, BoundsALockHoldersTimeByTheFramesItRendersAndNotByItsMessages) {
    Start({.lockHolder = 2s, .idleClients = 0ms});
    ServerLink chatter = Connect();
    // Takes the lock and begins no frame.
    Play(chatter, SetOutput);
    const std::jthread chatting([&](const std::stop_token& stop) {
        while (!stop.stop_requested() &&
               chatter.SendCommand(SelectInstance, Word<int64_t>(1)) == ServerReply::Done) {
            std::this_thread::sleep_for(300ms);
        }
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(NextClientRenders());
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);

    // Many frames in one hold, each well within the limit, and all of them longer than it.
    ServerLink renderer = Connect();
    Play(renderer, SetOutput);
    const std::vector<Message> frame = test::WholeFrame();
    const auto first = std::ranges::find(frame, SetOutput, &Message::command);
    const auto last = std::ranges::find(frame, EndFrame, &Message::command);
    for (int count = 0; count < 8; ++count) {
        // Eight rounds of 400 ms are 3.2 s in one hold of the lock, beyond the limit of 2 s. It is
        // each finished frame that earns more time.
        std::this_thread::sleep_for(400ms);
        for (auto message = first; message <= last; ++message) {
            ASSERT_EQ(renderer.SendCommand(message->command, message->payload), ServerReply::Done)
                << count;
            std::array<uint8_t, 4> linesLength;
            // The length of the losses has to be taken off the stream before the next reply.
            if (message->command == GetLosses) {
                ASSERT_TRUE(renderer.Receive(linesLength));
            }
        }
        std::vector<uint8_t> pixels(test::kTinyImage.SizeInBytes());
        ASSERT_TRUE(renderer.Receive(pixels));
    }
    // The lock was still this client's at the end, so it was not cut off on the way.
    EXPECT_EQ(renderer.SendCommand(Unlock), ServerReply::Done);
}

TEST_F(ServerTest, MakesRoomForANewcomerByCuttingOffTheLongestResting) {
    Start({.restingClient = 1min, .idleClients = 0ms});
    std::vector<ServerLink> links;
    // Fills all the places. The first to connect has rested the longest.
    for (size_t i = 0; i < Server::kMaxConnections; ++i) links.push_back(Connect());
    ServerLink newcomer = Connect();
    EXPECT_TRUE(IsOpen(newcomer));
    // The newcomer took the place of the first, and the last one kept its own.
    EXPECT_FALSE(IsOpen(links.front()));
    EXPECT_TRUE(IsOpen(links.back()));

    // Far more connections than there are places, none of which greets. They stay open in the
    // vector while an honest client is served.
    std::vector<Socket> mute(200);
    for (Socket& socket : mute) socket = Socket::Connect(GetServerPort());
    EXPECT_TRUE(NextClientRenders());
}

TEST_F(ServerTest, AClientConnectsAgainWhenItsConnectionRested) {
    // RemoteBackend takes this process's render lock, so the served back end gets another mutex,
    // as if the server ran in a different process. With the same one, the two sides would wait for
    // each other.
    platform::RecoverableMutex otherProcess;
    test::CheckingBackend served(otherProcess);
    std::optional<Server> server(std::in_place, platform::Listener::Open(GetServerPort()), served,
                                 ServerTimeouts{.restingClient = 100ms, .idleClients = 0ms});

    RemoteBackend backend(Connect());
    InstanceRenderState instance;
    // Only the base part is assigned; the scene and the rest of the settings keep their defaults.
    static_cast<InstanceValues&>(instance.settings) = test::SmallestSettings();
    RenderRequest request;
    static_cast<RenderSettings&>(request) = test::SmallestRequest();
    std::vector<uint8_t> pixels(test::kTinyImage.SizeInBytes());
    OutputBufferDesc output = test::kTinyImage;
    // The finished frame is written here, so the vector must not be resized while the back end
    // uses it.
    output.pixels = pixels.data();

    // The same order as in WholeFrame, but spoken through the RenderBackend interface. The lock is
    // held for the whole frame and given back on each way out.
    const auto renders = [&] {
        const std::scoped_lock lock(backend);
        backend.SetOutput({output, {4, 4}, {2, 2}});
        if (backend.SetupFrame(instance, request) != RenderStatus::Done ||
            backend.BuildParticles(instance, CameraBlock()) != RenderStatus::Done) {
            return false;
        }
        backend.BeginSample(request);
        backend.SetRender(0, instance);
        return backend.RenderSample(1) == RenderStatus::Done &&
               backend.EndFrame() == RenderStatus::Done &&
               pixels == std::vector<uint8_t>(pixels.size(), test::CheckingBackend::kPaint);
    };
    EXPECT_TRUE(renders());
    // Four times the resting limit, so the server has closed the connection in the meantime.
    std::this_thread::sleep_for(400ms);
    // Wipes the paint of the first frame, or a second one that wrote nothing would pass.
    std::ranges::fill(pixels, 0);
    EXPECT_TRUE(renders());
    {
        // The server's back end counts the instance as in use until it is released, which needs
        // the lock like other calls.
        const std::scoped_lock lock(backend);
        backend.ReleaseInstance(instance);
    }
    // Ended before the check, so that no connection is still giving things back.
    server.reset();
    EXPECT_TRUE(served.IsClean());
}

// A client that keeps the server waiting while it holds the lock, as one that its user stopped
// does, hears why it is cut off, and does not take that for a lost connection.
TEST_F(ServerTest, AClientThatKeptTheServerWaitingHearsSoAsItIsCutOff) {
    // The first client falls silent inside a frame and runs into the limit for holders, with
    // nobody waiting. The second begins no frame and loses the lock because its turn is over while
    // another client wants it.
    const struct {
        const char* what;
        ServerTimeouts timeouts;
        bool othersWait;
    } cases[] = {
        {"silent inside a frame", {.lockHolder = 300ms, .idleClients = 0ms}, false},
        {"resting through its turn while another waits", {.turn = 300ms, .idleClients = 0ms}, true},
    };
    for (const auto& [what, timeouts, othersWait] : cases) {
        SCOPED_TRACE(what);
        // The client's back end takes this process's render lock.
        platform::RecoverableMutex otherProcess;
        // On the other mutex, so that both sides can be locked at the same time in one process.
        test::CheckingBackend served(otherProcess);
        std::optional<Server> server(std::in_place, platform::Listener::Open(GetServerPort()),
                                     served, timeouts);
        RemoteBackend backend(Connect());
        InstanceRenderState instance;
        static_cast<InstanceValues&>(instance.settings) = test::SmallestSettings();
        RenderRequest request;
        static_cast<RenderSettings&>(request) = test::SmallestRequest();
        const FrameOutput output{test::kTinyImage, {4, 4}, {2, 2}};
        {
            const std::scoped_lock lock(backend);
            std::optional<ServerLink> waiter;
            // Declared after the link that it uses, so it is joined before the link goes.
            std::jthread waiting;
            if (othersWait) {
                waiter = Connect();
                waiting = std::jthread([&] {
                    // Answered only when the holder has been cut off, so the thread waits here for
                    // that.
                    EXPECT_EQ(waiter->SendCommand(Lock), ServerReply::Done);
                    EXPECT_EQ(waiter->SendCommand(Unlock), ServerReply::Done);
                });
            } else {
                backend.SetOutput(output);
                EXPECT_EQ(backend.SetupFrame(instance, request), RenderStatus::Done);
            }
            // More than three times either limit of 300 ms.
            std::this_thread::sleep_for(1s);
            // The client notices the cut-off only when it next speaks. SetOutput returns nothing,
            // so the reason is asked for separately.
            backend.SetOutput(output);
            // A loss of any other kind would look like a connection that had merely rested, which
            // a client answers by connecting again.
            EXPECT_EQ(backend.Loss(), Unserved::KeptWaiting);
        }
        server.reset();
        EXPECT_TRUE(served.IsClean());
    }
}

TEST_F(ServerTest, ClientsTakeTurns) {
    Start();
    std::vector<std::jthread> clients;
    // Four threads of 20 sessions each, 80 in all. Each session takes the lock and gives it back,
    // and the vector joins the threads before the server ends.
    for (int client = 0; client < 4; ++client) {
        clients.emplace_back([] {
            for (int frame = 0; frame < 20; ++frame) EXPECT_TRUE(NextClientRenders());
        });
    }
}

TEST_F(ServerTest, EndsOnceItsClientsFallSilentAlthoughTheyStay) {
    // Only the limit for holders can end this wait, after 200 ms: the holder has a frame open and
    // says no more.
    Start({.lockHolder = 200ms, .idleClients = 0ms});
    ServerLink idle = Connect(), holder = Connect(), waiter = Connect();
    Play(holder, RenderSample);
    // Stands in line for the lock when the server begins to end. Whether it is still served is
    // left open, so its reply is not looked at.
    const std::jthread waiting([&] { waiter.SendCommand(Lock); });
    // Returns only when all three are dealt with. A server that waited for them to leave would
    // hang here.
    server_.reset();
    EXPECT_FALSE(IsOpen(idle));
    EXPECT_FALSE(IsOpen(holder));
}

TEST_F(ServerTest, LetsAWorkingClientFinishBeforeItEnds) {
    // With a whole minute for idle clients, the server must not end before this one has left.
    Start({.idleClients = 1min});
    ServerLink link = Connect();
    const std::jthread ending([this] { server_.reset(); });
    // Lets the server begin to end first, so the frame is rendered while it is ending.
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(Play(link).empty());
    // Lets the server finish now. Without it the join of the other thread would take up to the
    // minute allowed.
    link.Close();
}

TEST_F(ServerTest, WaitsForAClientThatRendersFrameAfterFrameAndForOneThatHoldsTheLock) {
    // Many times as long as a client may rest between two frames.
    Start({.idleClients = 100ms});
    ServerLink renderer = Connect(), holder = Connect();
    std::atomic<bool> ended = false;
    const std::jthread ending([&] {
        server_.reset();
        ended = true;
    });
    // Twelve rounds of 40 ms are 480 ms, nearly five times the limit for rest. The pauses are
    // shorter than the limit, so each frame keeps the server waiting for the next.
    for (int frame = 0; frame < 12; ++frame) {
        std::this_thread::sleep_for(40ms);
        EXPECT_FALSE(Play(renderer).empty()) << frame;
    }
    Play(holder, RenderSample);
    // Three times the limit for idle clients, spent in silence by a holder in the middle of a
    // frame. It does not count as idle.
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(ended);
    // Without this the server would go on waiting for the holder, and with it the thread that ends
    // the server.
    holder.Close();
}

TEST_F(ServerTest, StopsWaitingAtTheEndForClientsThatRenderNoFrame) {
    // Idle clients may take a minute, but only 300 ms are left for last frames. The second limit
    // has to win against a holder that talks without rendering.
    Start({.idleClients = 1min, .lastFrames = 300ms});
    ServerLink holder = Connect(), waiter = Connect();
    Play(holder, RenderSample);
    const std::jthread chatting([&](const std::stop_token& stop) {
        while (!stop.stop_requested() && IsOpen(holder)) std::this_thread::sleep_for(50ms);
    });
    // A second client that waits in line must not prolong the end either.
    const std::jthread waiting([&] { waiter.SendCommand(Lock); });

    const auto start = std::chrono::steady_clock::now();
    server_.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

/// Sanitizers reserve more address space than any limit that would bite.
constexpr bool kUnderSanitizer =
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    true;
#elif defined(__has_feature)
    // Clang answers through __has_feature, while the macros in the branch above are those of GCC.
    __has_feature(address_sanitizer) || __has_feature(thread_sanitizer);
#else
    false;
#endif

using Clock = std::chrono::steady_clock;

/// Runs `body` in a child process whose address space may grow by `room` and no more, and how long
/// that took; the body must return true. This process has one thread then, so the child may start
/// more.
Clock::duration InChildWithRoom(size_t room, const std::function<bool()>& body) {
    // A duration of zero stays under any bound, so the case passes without being run.
    if (kUnderSanitizer) return {};
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        // Measured in the child after the fork, so the room is added to what it has inherited.
        const rlim_t limit = VirtualBytes() + room;
        // The same value as soft and as hard limit.
        const rlimit space{limit, limit};
        if (setrlimit(RLIMIT_AS, &space) != 0) _exit(2);
        // Leaves without destructors or exit handlers, which belong to the parent's test run.
        // Failed expectations in the child do not reach the parent, so the result of the body is
        // the only verdict. Code 2 stands for a limit that could not be set, and 1 for a body that
        // returned false.
        _exit(body() ? 0 : 1);
    }
    int status = -1;
    waitpid(child, &status, 0);
    // A child that was ended by a signal, such as an abort in the back end, fails here too. So
    // does the initial -1, which does not read as a normal exit.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    return Clock::now() - start;
}

/// Holders of the lock in a process of their own, so that the server can tell them from this
/// one's clients: each of its connections takes the lock and keeps it as `hold` does, and takes it
/// again whenever the server cuts it off. They begin once a server listens, and end with the
/// object. This process must have one thread then.
class HoldersElsewhere {
public:
    HoldersElsewhere(int connections, const std::function<void(ServerLink&)>& hold)
        : child_(fork()) {
        // The parent goes on with the test. The child never leaves this constructor, which also
        // keeps hold alive for its threads.
        if (child_ != 0) return;
        std::vector<std::thread> holders;
        for (int count = 0; count < connections; ++count) {
            holders.emplace_back([&] {
                for (;;) {
                    // Fails as long as no server listens, and is tried again after 10 ms.
                    std::optional<ServerLink> link = ServerLink::Connect(GetServerPort());
                    // Returns when hold has lost the lock. The link then closes, and the next
                    // round connects afresh.
                    if (link && link->SendCommand(Lock) == ServerReply::Done) hold(*link);
                    std::this_thread::sleep_for(10ms);
                }
            });
        }
        // Keeps the child from returning into the test. A signal may end one pause, hence the
        // loop.
        for (;;) pause();
    }
    ~HoldersElsewhere() {
        // The child has no way to end by itself, so it is killed and then reaped.
        kill(child_, SIGKILL);
        waitpid(child_, nullptr, 0);
    }
    // The destructor kills and reaps the child, which must happen once.
    HoldersElsewhere(const HoldersElsewhere&) = delete;
    HoldersElsewhere& operator=(const HoldersElsewhere&) = delete;

private:
    const pid_t child_;
};

// Each case does its worst to the server; someone honest must then be served, or the server end,
// within the case's bound.
TEST_F(ServerTest, NoClientKeepsTheServerFromOthersOrFromEnding) {
    // The holder is then told that its turn is over, or, resting, cut off.
    const auto honestClientWaitsFor = [this](ServerLink& holder, std::jthread& holding) {
        // Times the whole session of the honest client, most of which is the wait for the lock.
        const Clock::time_point start = Clock::now();
        EXPECT_TRUE(NextClientRenders());
        const Clock::duration took = Clock::now() - start;
        // Assigning an empty jthread asks the running one to stop and joins it. This comes before
        // the next line because both use the holder's link.
        holding = {};
        EXPECT_FALSE(IsOpen(holder));
        // Ends the server within the case, so the next one finds the port free.
        server_.reset();
        return took;
    };

    const auto holderOfFrames = [&](bool abort) {
        // Its turn lasts 1 s. The holder renders without a break, so the limit for silent holders
        // does not apply to it.
        Start({.turn = 1s, .idleClients = 0ms, .lastFrames = 0ms});
        ServerLink holder = Connect();
        Play(holder, SetOutput);
        // Written by the rendering thread and read here, hence atomic.
        std::atomic<ServerReply> last = ServerReply::Done;
        std::jthread rendering([&](const std::stop_token& stop) {
            while (!stop.stop_requested() &&
                   (last = PlayFrame(holder, abort)) == ServerReply::Done) {
                std::this_thread::sleep_for(100ms);
            }
        });
        std::this_thread::sleep_for(1500ms);  // Its turn is over, and nobody waits yet.
        // The turn alone does not cost it the lock while nobody else wants it.
        EXPECT_EQ(last.load(), ServerReply::Done);

        return honestClientWaitsFor(holder, rendering);
    };

    const auto endlessFrame = [&] {
        Start({.lockHolder = 1s, .turn = 1s, .idleClients = 0ms, .lastFrames = 0ms});
        ServerLink holder = Connect();
        // Stops inside the frame, after the particles and before anything is on the draw list, so
        // that a new scene is still accepted.
        Play(holder, SetRequest);
        const std::vector<uint8_t> scene = Scene().Save();
        std::jthread loading([&](const std::stop_token& stop) {
            // Each scene is acknowledged and the client is never silent, but the frame does not
            // get anywhere.
            while (!stop.stop_requested() &&
                   holder.SendCommand(SetScene, scene) == ServerReply::Done) {
            }
        });
        return honestClientWaitsFor(holder, loading);
    };

    // One message that would take 32 s, begun before anyone waits.
    const auto slowMessage = [&](bool inFrame) {
        Start({.lockHolder = 1s, .turn = 1s, .idleClients = 0ms, .lastFrames = 0ms});
        const Socket holder = Greeted();
        std::array<uint8_t, 4> reply{};
        for (const Message& message : test::WholeFrame()) {
            if (message.command == Greet) continue;
            // Stops just after SetupFrame for the case in a frame, or just after Lock for the one
            // without.
            if (message.command == (inFrame ? SetDepthOfField : SetOutput)) break;
            EXPECT_TRUE(holder.Send(message.Framed()) && holder.Receive(reply));
        }
        // 64 pieces of 1 MiB with half a second between them.
        constexpr int kPieces = 64;
        const std::array<uint32_t, 2> header{(kPieces << 20) + 4, static_cast<uint32_t>(SetScene)};
        EXPECT_TRUE(holder.Send(BytesOf(header)));
        std::jthread sending([&](const std::stop_token& stop) {
            const std::vector<uint8_t> piece(1 << 20);
            for (int count = 0; count < kPieces && !stop.stop_requested(); ++count) {
                if (!holder.Send(piece)) return;
                std::this_thread::sleep_for(500ms);
            }
        });
        // Lets the message get under way, so that the wait begins in the middle of it.
        std::this_thread::sleep_for(300ms);

        const Clock::time_point start = Clock::now();
        EXPECT_TRUE(NextClientRenders());
        const Clock::duration took = Clock::now() - start;
        // Read while the other thread may still be sending: one thread reads the socket and the
        // other writes it.
        EXPECT_TRUE(HearsItKeptTheServerWaiting(holder));
        sending = {};
        server_.reset();
        return took;
    };

    // A frame larger than the connection holds, and its pixels read slowly.
    const auto slowReader = [&] {
        Start({.lockHolder = 1s, .turn = 1s, .idleClients = 0ms, .lastFrames = 0ms});
        // 4096 rows of 16384 bytes, 64 MiB of pixels.
        constexpr OutputBufferDesc kLarge{4096, 4096, 1, 4 * 4096};
        // The back end would otherwise refuse a frame of this size in SetupFrame.
        backend_.largestFrameBytes = kLarge.SizeInBytes();
        const Socket holder = Greeted();
        std::array<uint8_t, 4> reply{};
        // A copy, since the payload of SetOutput is exchanged for the large image.
        for (Message message : test::WholeFrame()) {
            if (message.command == Greet) continue;
            if (message.command == SetOutput) {
                message.payload = Encode(FrameOutput{kLarge, {4096, 4096}});
            }
            EXPECT_TRUE(holder.Send(message.Framed()) && holder.Receive(reply));
            if (message.command == GetLosses) {
                EXPECT_TRUE(holder.Receive(reply));
            }
            // The reply to EndFrame has been read, but not the pixels behind it. The client still
            // holds the lock.
            if (message.command == EndFrame) break;
        }
        std::jthread reading([&](const std::stop_token& stop) {
            // 64 KiB every 100 ms, at which the frame would take more than a minute and a half.
            std::vector<uint8_t> piece(64 << 10);
            while (!stop.stop_requested() && holder.Receive(piece)) {
                std::this_thread::sleep_for(100ms);
            }
        });
        std::this_thread::sleep_for(300ms);

        const Clock::time_point start = Clock::now();
        EXPECT_TRUE(NextClientRenders());
        const Clock::duration took = Clock::now() - start;
        // The reader may be blocked in Receive, where a stop request does not reach it. Shutting
        // the socket down wakes it.
        holder.Shutdown();
        reading = {};
        server_.reset();
        // Put back for the cases that follow, which share the back end.
        backend_.largestFrameBytes = test::CheckingBackend::kLargestFrameBytes;
        return took;
    };

    const auto lockWaiters = [this] {
        Start({.turn = 1s, .idleClients = 0ms, .lastFrames = 0ms});
        std::vector<ServerLink> waiters;
        // As many clients as there are places, all of which ask for the lock. One gets it and the
        // others stand in line.
        for (size_t i = 0; i < Server::kMaxConnections; ++i) waiters.push_back(Connect());
        std::vector<std::jthread> locking;
        // The links are taken by reference, so the vector must not grow after this.
        for (ServerLink& link : waiters) locking.emplace_back([&link] { link.SendCommand(Lock); });
        std::this_thread::sleep_for(300ms);

        Unserved why{};
        // No place can be freed, since these clients are waiting and not resting. The next one is
        // told that the server is busy.
        EXPECT_FALSE(ServerLink::Connect(GetServerPort(), &why));
        EXPECT_EQ(why, Unserved::Busy);
        // The election comes to the same answer and does not take the busy server for one that is
        // absent.
        EXPECT_EQ(RenderServerElection::Hold(/*isRenderEngine=*/true).unserved, Unserved::Busy);

        // The hosting process's own render waits for the turn in progress, and for no other.
        const Clock::time_point start = Clock::now();
        { const std::scoped_lock lock(*server_); }
        const Clock::duration took = Clock::now() - start;
        server_.reset();
        return took;
    };

    // Room for the stacks of a few connections and the heaps of fewer, where each used to take 8 MB
    // of stack at least. Connections that stay hold what their threads took, which the newcomer's
    // needs, and it is served at once; the others are cut off, and it tries again until then.
    const auto silentUnderAddressLimit = [](bool stay) {
        return InChildWithRoom(size_t{300} << 20, [stay] {
            test::CheckingBackend backend;
            // The two variants differ in how long a connection may pause before its greeting: a
            // minute, so they all stay, or 300 ms, so they are cut off one after another.
            Server server(
                platform::Listener::Open(GetServerPort()), backend,
                {.messagePause = stay ? 1min : 300ms, .idleClients = 0ms, .lastFrames = 0ms});
            std::vector<Socket> silent(Server::kMaxConnections);
            for (Socket& socket : silent) socket = Socket::Connect(GetServerPort());
            bool served = false;
            // Until the silent ones are cut off there may be no room for a further thread, so the
            // client keeps trying for up to 10 s.
            for (const auto giveUp = Clock::now() + 10s; !served && Clock::now() < giveUp;) {
                std::optional<ServerLink> link = ServerLink::Connect(GetServerPort());
                // The child reports only through its result, so the size of the picture stands for
                // a session that went through.
                served = link && Play(*link).size() == test::kTinyImage.SizeInBytes();
                // With connections that stay, the first attempt has to succeed, because waiting
                // would change nothing.
                if (stay) break;
                if (!served) std::this_thread::sleep_for(100ms);
            }
            return served;
        });
    };

    // The process may map no more, so there is no stack for a thread, however much room is left.
    const auto connectionThreadFails = [] {
        // 1 TiB, so that the address space is not what runs out. The number of mappings is.
        constexpr size_t kAnyRoom = size_t{1} << 40;
        return InChildWithRoom(kAnyRoom, [] {
            test::CheckingBackend backend;
            const Server server(platform::Listener::Open(GetServerPort()), backend);
            const long page = sysconf(_SC_PAGESIZE);
            std::vector<void*> maps;
            // Reserved beforehand, because the vector could not grow once no more can be mapped.
            maps.reserve(size_t{1} << 20);  // More than the system lets a process map.
            // Neighbouring pages with equal protection would be merged into one mapping. Switching
            // between readable and inaccessible keeps them apart, so that each counts towards the
            // limit.
            for (int protection = PROT_READ;; protection ^= PROT_READ) {
                void* map = mmap(nullptr, page, protection, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
                if (map == MAP_FAILED) break;
                maps.push_back(map);
            }
            // Stacks that threads of this process or its parent left are taken again first.
            std::atomic<bool> released = false;
            std::vector<platform::Thread> takers;
            // Starts threads of the size that a connection uses until one fails. They stay alive
            // and so keep any stack that could be used again.
            while (platform::Thread thread = platform::Thread::Start(Client::kStackBytes, [&] {
                       while (!released) std::this_thread::sleep_for(1ms);
                   })) {
                takers.push_back(std::move(thread));
            }
            // The client has to hear that the server is busy instead of being left without an
            // answer.
            Unserved why{};
            const bool linked = ServerLink::Connect(GetServerPort(), &why).has_value();
            // Set before the threads are given up, since they loop until they see it.
            released = true;
            takers.clear();
            // Only now can the process map memory again.
            for (void* map : maps) munmap(map, page);
            return !linked && why == Unserved::Busy;
        });
    };

    const auto serverThreadUnderAddressLimit = [] {
        // No room for another thread's stack at all.
        return InChildWithRoom(0, [] {
            test::CheckingBackend backend;
            Server server(platform::Listener::Open(GetServerPort()), backend);
            // The constructor copes with a thread that does not start: the server says that it is
            // not serving, and closing it succeeds at once.
            return !server.IsServing() && server.Close();
        });
    };

    // Room for a few threads and for what the holder asks for, but not for a render beside it.
    const auto manyContoursUnderAddressLimit = [] {
        constexpr size_t kRoom = size_t{1} << 30;
        return InChildWithRoom(kRoom, [] {
            // Taken before the server exists, as the level that memory should come back to.
            const size_t before = VirtualBytes();
            test::CheckingBackend backend;
            const Server server(platform::Listener::Open(GetServerPort()), backend,
                                {.idleClients = 0ms});
            // Each asks for 6 MB with 24 bytes; 120 of them for 720 MB.
            std::optional<ServerLink> holder = ServerLink::Connect(GetServerPort());
            if (!holder) return false;
            Play(*holder, SetOutput);
            // Stops early if the server hangs up. The replies are not looked at, because the test
            // is about the room left afterwards and not about which request is refused.
            for (int64_t instance = 0; instance < 8 && holder->IsOpen(); ++instance) {
                holder->SendCommand(SelectInstance, Word(instance));
                for (int64_t slot = 0; slot < kPathLayerCount; ++slot) {
                    holder->SendCommand(SetOutline, Encode(OutlineHeader{slot, kMaxContours}));
                }
            }
            holder->SendCommand(Unlock);
            // A refused holder gives back what it kept as its connection ends.
            for (const auto giveUp = Clock::now() + 3s;
                 VirtualBytes() > before + kRoom / 4 && Clock::now() < giveUp;) {
                std::this_thread::sleep_for(20ms);
            }

            // 400 MiB fit beside 256 MiB in 1 GiB, but not beside the roughly 720 MB that the
            // contours would take. nothrow turns a failure into a null pointer, which the result
            // below reports.
            constexpr size_t kRender = size_t{400} << 20;
            const std::unique_ptr<uint8_t[]> render(new (std::nothrow) uint8_t[kRender]);
            std::optional<ServerLink> honest = ServerLink::Connect(GetServerPort());
            return render && honest && Play(*honest).size() == test::kTinyImage.SizeInBytes();
        });
    };

    // However many connections one process opens, they share one turn, and one frame's grace.
    const auto holdersOfOneProcess = [&](int connections, bool endlessFrames) {
        // The child is forked before Start, while this process has one thread as the class
        // demands. Its connections keep trying until the server listens.
        std::optional<HoldersElsewhere> holders(
            std::in_place, connections, [endlessFrames](ServerLink& link) {
                if (!endlessFrames) {
                    // Goes on until the server cuts it off. Returning makes the caller connect
                    // again and ask for the lock once more.
                    while (PlayFrame(link, /*abort=*/false) == ServerReply::Done) {
                        std::this_thread::sleep_for(100ms);
                    }
                    return;
                }
                const std::vector<Message> frame = test::WholeFrame();
                const auto first = std::ranges::find(frame, SetOutput, &Message::command);
                const auto last = std::ranges::find(frame, SetRequest, &Message::command);
                // Ends ahead of SetRequest, unlike PlayFrame, which includes its last command. The
                // frame is then open, and scenes can be loaded into it.
                for (auto message = first; message != last; ++message) {
                    if (link.SendCommand(message->command, message->payload) != ServerReply::Done) {
                        return;
                    }
                }
                const std::vector<uint8_t> scene = Scene().Save();
                while (link.SendCommand(SetScene, scene) == ServerReply::Done) {
                }
            });
        Start({.lockHolder = 1s, .turn = 1s, .idleClients = 0ms, .lastFrames = 0ms});
        std::this_thread::sleep_for(500ms);  // All have connected, and one holds the lock.

        const Clock::time_point start = Clock::now();
        // With a turn of 1 s for each of 8 connections this could take 8 s. The bound of 3 s holds
        // only if the process has one turn between them.
        EXPECT_TRUE(NextClientRenders());
        const Clock::duration took = Clock::now() - start;
        // The holders end before the server, so that none of them connects again while it closes.
        holders.reset();
        server_.reset();
        return took;
    };

    const auto commandAtSetDown = [this] {
        // The server waits 1 s for last frames and 500 ms more after cutting off, which is well
        // inside the bound of 4 s.
        Start({.idleClients = 0ms, .lastFrames = 1s, .cutOff = 500ms});
        // From here on a sample does not return, and its thread keeps the back end's lock.
        backend_.sampling.Shut();
        ServerLink link = Connect();
        Play(link, RenderSample);
        std::jthread sampling([&] { link.SendCommand(RenderSample, Word(1.0f)); });
        // Time for the command to reach the gate, so that the server closes while it runs.
        std::this_thread::sleep_for(100ms);

        const LogCapture log;
        const Clock::time_point start = Clock::now();
        // False says that a client's thread was left running, and the log names it with the
        // command it is in.
        EXPECT_FALSE(server_->Close());
        const Clock::duration took = Clock::now() - start;
        EXPECT_TRUE(log.Contains("Left running client 1, inside command 200")) << log.Text();
        server_.reset();

        // The command goes on without the server, and then gives back what it held.
        backend_.sampling.Open();
        sampling = {};
        // Nobody joins the thread that was left, so the test polls until it has given back the
        // lock and the instance. The back end must outlive it.
        for (const auto giveUp = Clock::now() + 5s; !backend_.IsClean() && Clock::now() < giveUp;) {
            std::this_thread::sleep_for(20ms);
        }
        return took;
    };

    // Connections that never greet, one after another, while the server is to end.
    const auto silentStreamAtSetDown = [this] {
        // Neither the minute for idle clients nor the 20 s for last frames may be spent on
        // connections that have not greeted, since the bound is 4 s.
        Start({.idleClients = 1min, .lastFrames = 20s});
        const std::jthread streaming([](const std::stop_token& stop) {
            std::array<Socket, 16> kept;
            for (size_t count = 0; !stop.stop_requested(); ++count) {
                // Keeps the latest 16 open. Each new one replaces the oldest, which closes it.
                kept[count % kept.size()] = Socket::Connect(GetServerPort());
                std::this_thread::sleep_for(10ms);
            }
        });
        std::this_thread::sleep_for(300ms);
        const Clock::time_point start = Clock::now();
        server_.reset();
        return Clock::now() - start;
    };

    // Each bound leaves some slack over the limits set in its case. The cases that fork need this
    // process to have a single thread, so the command that outlives its server comes after them.
    const struct {
        const char* what;
        std::chrono::milliseconds bound;
        std::function<Clock::duration()> run;
    } cases[] = {
        {"a holder of 1 x 1 frames", 4s, [&] { return holderOfFrames(/*abort=*/false); }},
        {"an aborting holder", 4s, [&] { return holderOfFrames(/*abort=*/true); }},
        {"a holder that loads its scene again and again in one frame", 5s, endlessFrame},
        {"a holder that sends one message slowly", 4s, [&] { return slowMessage(false); }},
        {"a holder that sends one message slowly in a frame", 5s,
         [&] { return slowMessage(true); }},
        {"a holder that takes its frame's pixels slowly", 5s, slowReader},
        {"8 holders of 1 x 1 frames from one process", 3s,
         [&] { return holdersOfOneProcess(8, /*endlessFrames=*/false); }},
        {"4 holders from one process, each in a frame without end", 4s,
         [&] { return holdersOfOneProcess(4, /*endlessFrames=*/true); }},
        {"64 lock waiters", 4s, lockWaiters},
        {"64 silent connections under a low address-space limit", 15s,
         [&] { return silentUnderAddressLimit(/*stay=*/false); }},
        {"a holder of many empty contours under a low address-space limit", 6s,
         manyContoursUnderAddressLimit},
        {"64 silent connections that stay, under a low address-space limit", 4s,
         [&] { return silentUnderAddressLimit(/*stay=*/true); }},
        // Most of its time is the child's, mapping all that it may and starting threads.
        {"a connection whose thread cannot start", 6s, connectionThreadFails},
        {"the server's own thread under a low address-space limit", 2s,
         serverThreadUnderAddressLimit},
        {"a long command at set-down", 4s, commandAtSetDown},
        {"connections that never greet, 100 a second, at set-down", 4s, silentStreamAtSetDown},
    };
    for (const auto& [what, bound, run] : cases) {
        SCOPED_TRACE(what);
        // Expectations inside a case count as well. The time returned is what the honest client or
        // the closing took.
        EXPECT_LT(run(), bound);
    }
}

// A client leaves a server that falls silent, and waits for one that works however long it takes.
TEST_F(ServerTest, AClientWaitsForACommandThatOutlastsTheSilenceItBears) {
    constexpr auto kLongerThanASilence = 25s;
    Start();
    // The sample is held at the gate for 25 s, in which the server sends no reply to it.
    backend_.sampling.Shut();
    ServerLink link = Connect();
    Play(link, RenderSample);
    const std::jthread opening([this, kLongerThanASilence] {
        std::this_thread::sleep_for(kLongerThanASilence);
        backend_.sampling.Open();
    });
    EXPECT_EQ(link.SendCommand(RenderSample, Word(1.0f)), ServerReply::Done);
    // The link has not noted the long wait as a stall, so a later command is not refused because
    // of it.
    EXPECT_EQ(link.Stall(), std::nullopt);
    EXPECT_TRUE(IsOpen(link));
}

TEST_F(ServerTest, HangsUpOnAnotherUsersClient) {
    // Changing the user needs root. Under any other account the test is skipped.
    if (geteuid() != 0) GTEST_SKIP() << "Only root can become another user";
    constexpr uid_t kNobody = 65534;
    Start();
    const pid_t child = fork();
    if (child == 0) {
        // Only system calls here: the parent's other threads do not exist in this process.
        std::array<uint8_t, 4> reply;
        // The user is changed before connecting, so the connection belongs to the other user. If
        // the change fails, the empty socket makes the result false, and the child does not pass
        // as root.
        const Socket socket = setuid(kNobody) == 0 ? Socket::Connect(GetServerPort()) : Socket();
        const bool refused = socket &&
                             socket.Send(std::array<uint8_t, 8>{4, 0, 0, 0, 0xE7, 3, 0, 0}) &&
                             !socket.Receive(reply);
        _exit(refused ? 0 : 1);
    }
    int status = -1;
    waitpid(child, &status, 0);
    // 0 stands for a normal exit with code 0. A child that was killed gives another value.
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(NextClientRenders());
}

TEST_F(ServerTest, TheElectionPrefersAClientThenAHost) {
    // With nobody on the port the caller gets the listener. The object is temporary, so the port
    // is free again after this statement.
    EXPECT_TRUE(RenderServerElection::Hold(/*isRenderEngine=*/true).listener);
    {
        // Keeps the port for this block without a server behind it.
        const RenderServerElection first = RenderServerElection::Hold(/*isRenderEngine=*/false);
        ASSERT_TRUE(first.listener);

        // The port's holder hangs up on both attempts.
        const std::jthread stranger([&] {
            while (first.listener.Accept()) {
            }
        });
        const RenderServerElection loser = RenderServerElection::Hold(true);
        // The port is taken and its holder does not answer as a server, so there is neither a link
        // nor a listener. Refused tells this apart from a server that is busy.
        EXPECT_FALSE(loser.link || loser.listener);
        EXPECT_EQ(loser.unserved, Unserved::Refused);
        // Ends the wait in Accept, so that the thread can be joined at the end of the block.
        first.listener.Shutdown();
    }
    Start();
    // With a server running, a render engine becomes its client, while a caller that is no render
    // engine gets neither a link nor the port.
    EXPECT_TRUE(RenderServerElection::Hold(true).link);
    const RenderServerElection second = RenderServerElection::Hold(false);
    EXPECT_FALSE(second.link || second.listener);
}

}  // namespace
}  // namespace voxtrel
