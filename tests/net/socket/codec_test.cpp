// The frame and the body readers and writers, on byte buffers.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "net/NetPacket.h"
#include "platform/Log.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Builds the header by hand, apart from NETPACKET, so the codec is not checked against itself.
Bytes Header(int32_t lenth, int32_t kind, int32_t error) {
    Bytes out(12);
    std::memcpy(out.data(), &lenth, 4);
    std::memcpy(out.data() + 4, &kind, 4);
    std::memcpy(out.data() + 8, &error, 4);
    return out;
}

}  // namespace

// Each text goes through both writers and both readers, the packet's own and the static pair,
// which must agree on the same bytes.
TEST(NetPacketCodec, StringsAreAByteCountThenTheirBytes) {
    struct Case {
        const char* text;
        Bytes wire;
    } cases[] = {
        {"abc", {3, 0, 0, 0, 0x61, 0x62, 0x63}},
        {"", {0, 0, 0, 0}},
        // Counted in bytes, not characters: one character outside the basic plane takes four.
        {"\xF0\x9F\x98\x80", {4, 0, 0, 0, 0xF0, 0x9F, 0x98, 0x80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        NETPACKET packet(32);
        ASSERT_TRUE(packet.InPutByte(c.text));
        // The buffer keeps its full 32 bytes; DataIndex tells how many were written.
        EXPECT_EQ(Bytes(packet.buffer.begin(), packet.buffer.begin() + packet.DataIndex), c.wire);
        EXPECT_EQ(NETPACKET::SetMessage(c.text), c.wire);

        NETPACKET back(NETKIND::CHANEL_MESSAGE, c.wire);
        EXPECT_EQ(back.Getstring(), c.text);
        EXPECT_EQ(back.DataIndex, static_cast<int32_t>(c.wire.size()));
        EXPECT_FALSE(back.readFailed());
        EXPECT_EQ(NETPACKET::GetMessage(c.wire), c.text);
    }
}

// The argument's type picks the width written, so the casts here are part of the test: a plain -2
// takes four bytes.
TEST(NetPacketCodec, ValuesRoundTripLittleEndianAndNarrowWritesKeepTheLowBits) {
    NETPACKET packet(64);
    ASSERT_TRUE(packet.InPutByte(static_cast<int16_t>(70000)));
    // 300 is 0x12C, and one byte keeps 0x2C, read back below as 44.
    ASSERT_TRUE(packet.InPutByte(static_cast<uint8_t>(300)));
    ASSERT_TRUE(packet.InPutByte(-2));
    ASSERT_TRUE(packet.InPutByte(int64_t{0x0102030405060708}));
    ASSERT_TRUE(packet.InPutByte(1.5f));
    ASSERT_TRUE(packet.InPutByte(-0.25));
    ASSERT_TRUE(packet.InPutByte(true));
    EXPECT_EQ(packet.DataIndex, 2 + 1 + 4 + 8 + 4 + 8 + 1);
    EXPECT_EQ(packet.buffer[0], 0x70);  // 70000 & 0xFFFF = 4464 = 0x1170
    EXPECT_EQ(packet.buffer[1], 0x11);
    EXPECT_EQ(packet.buffer[7], 0x08);  // the long's low byte first

    // Reading and writing share one cursor. It goes back to the start, and the values must then be
    // read in the order they were written.
    packet.DataIndex = 0;
    int16_t s = 0;
    ASSERT_TRUE(packet.OutPutVariable(s));
    EXPECT_EQ(s, 4464);
    EXPECT_EQ(packet.Getbyte(), 44);
    EXPECT_EQ(packet.Getint(), -2);
    EXPECT_EQ(packet.Getlong(), 0x0102030405060708);
    EXPECT_EQ(packet.Getfloat(), 1.5f);
    EXPECT_EQ(packet.Getdouble(), -0.25);
    EXPECT_TRUE(packet.Getbool());

    // Any non-zero byte reads as true.
    NETPACKET two(NETKIND::NONE, Bytes{2});
    EXPECT_TRUE(two.Getbool());
}

TEST(NetPacketCodec, ReadsAndWritesPastTheEndFailWithoutTouchingMemory) {
    // Three bytes cannot hold a four-byte integer. The refused read leaves both the variable and
    // the cursor as they were and sets a flag that can be asked for later.
    NETPACKET packet(NETKIND::CHANEL_MESSAGE, Bytes{1, 2, 3});
    int32_t v = 7;
    EXPECT_FALSE(packet.OutPutVariable(v));
    EXPECT_EQ(v, 7);
    EXPECT_EQ(packet.DataIndex, 0);
    EXPECT_TRUE(packet.readFailed());

    // A string whose count promises more than the body holds, and a negative count.
    for (const Bytes& body : {Bytes{5, 0, 0, 0, 'a', 'b'}, Bytes{0xFF, 0xFF, 0xFF, 0xFF, 'a'}}) {
        NETPACKET p(NETKIND::CHANEL_MESSAGE, body);
        std::string text = "kept";
        EXPECT_FALSE(p.OutPutVariable(text));
        EXPECT_EQ(text, "kept");
        // The returning form has no result to signal failure with, so it gives an empty string;
        // only readFailed() tells that from a string that is really empty.
        EXPECT_EQ(p.Getstring(), "");
        EXPECT_TRUE(p.readFailed());
    }

    // Room for one integer and one byte over: the second integer would end at 8, so it is refused
    // whole and the cursor stays at 4.
    NETPACKET small(5);
    EXPECT_TRUE(small.InPutByte(1));
    EXPECT_FALSE(small.InPutByte(2));
    EXPECT_EQ(small.DataIndex, 4);
    EXPECT_TRUE(small.writeFailed());

    Bytes array(3);
    int32_t index = 2;
    // The static forms work on the caller's array and index. Two bytes from index 2 would end at 4
    // in an array of 3; a negative index is refused as well.
    EXPECT_FALSE(NETPACKET::InPutByte(std::span<uint8_t>(array), index, int16_t{1}));
    EXPECT_EQ(index, 2);
    index = -1;
    uint8_t b = 0;
    EXPECT_FALSE(NETPACKET::OutPutVariable(std::span<const uint8_t>(array), index, b));
}

TEST(NetPacketCodec, AWrittenBodyFramesOnlyItsWrittenBytes) {
    NETPACKET packet(32);
    for (uint8_t b : {1, 2, 3, 4}) ASSERT_TRUE(packet.InPutByte(b));
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(packet.InPutByte(static_cast<float>(i)));
    // Four single bytes and six floats of four bytes each make 28.
    ASSERT_EQ(packet.DataIndex, 28);
    // Cut to the written part, since a packet built from the whole buffer would carry 32 body
    // bytes and declare them. With the header of 12 the frame is 40 bytes.
    const NETPACKET sent(NETKIND::LOBBY_MOVE, std::span<const uint8_t>(packet.buffer).first(packet.DataIndex));
    const Bytes frame = sent.SendData();
    ASSERT_EQ(frame.size(), 40u);
    EXPECT_EQ(Bytes(frame.begin(), frame.begin() + 12), Header(28, 57, 0));
}

// The largest body is 2048 bytes. Taken as unsigned, -1 becomes 4294967295 and INT32_MIN becomes
// 2147483648, so one upper bound turns away negative lengths too.
TEST(NetPacketCodec, TheHeaderLengthIsCheckedAsUnsigned) {
    struct Case {
        int32_t lenth;
        bool accepted;
    } cases[] = {{0, true}, {2048, true}, {2049, false}, {-1, false}, {INT32_MIN, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lenth);
        Bytes frame = Header(c.lenth, 7, 0);
        // Only an accepted length gets its body; a refused one is turned away with nothing after
        // the header.
        if (c.accepted) frame.resize(12 + static_cast<size_t>(c.lenth), 0x5A);
        // Has to exist before SetData runs, or the logged refusal would be missed.
        platform::LogCapture log;
        NETPACKET packet;
        packet.SetData(frame);
        if (c.accepted) {
            EXPECT_EQ(packet.Kind, NETKIND::CHANEL_MESSAGE);
            EXPECT_EQ(packet.buffer.size(), static_cast<size_t>(c.lenth));
            EXPECT_TRUE(packet.ErrorMsg.empty());
        } else {
            EXPECT_EQ(packet.Kind, NETKIND::ERROR);
            EXPECT_EQ(packet.ErrorMsg, "Lenth ========= " + std::to_string(c.lenth));
            EXPECT_TRUE(packet.buffer.empty());
            EXPECT_TRUE(log.containsSubstr(packet.ErrorMsg));
        }
    }
    // A frame cut inside its header or its body cannot be read at all.
    for (const Bytes& cut : {Bytes{1, 0, 0}, Header(4, 7, 0)}) {
        NETPACKET packet;
        packet.SetData(cut);
        EXPECT_EQ(packet.Kind, NETKIND::ERROR);
        EXPECT_FALSE(packet.ErrorMsg.empty());
    }
}

TEST(NetPacketCodec, HelpersCopyAndPrefix) {
    const Bytes five{9, 8, 7, 6, 5};
    EXPECT_EQ(NETPACKET::ArrayCopy(five, 2), (Bytes{9, 8}));
    EXPECT_EQ(NETPACKET::ArrayCopyLenthAdd(five, 5), (Bytes{5, 0, 0, 0, 9, 8, 7, 6, 5}));

    NETPACKET packet(16);
    // Written into a packet, a byte array gets a two-byte count, so five bytes move the cursor by
    // 7. ArrayCopyLenthAdd above puts a four-byte count in front instead.
    ASSERT_TRUE(packet.InPutByte(std::span<const uint8_t>(five)));
    EXPECT_EQ(packet.DataIndex, 7);
    EXPECT_EQ(packet.buffer[0], 5);
    EXPECT_EQ(packet.buffer[1], 0);
    // 16 less the 7 written leaves 9.
    EXPECT_TRUE(packet.CheckLenthSize(9));
    EXPECT_FALSE(packet.CheckLenthSize(10));

    // The byte-array reader refuses a count larger than the caller's room.
    NETPACKET in(NETKIND::NONE, NETPACKET::ArrayCopyLenthAdd(five, 5));
    std::array<uint8_t, 4> room{};
    EXPECT_FALSE(in.OutPutVariable(std::span<uint8_t>(room)));
    std::array<uint8_t, 5> fits{};
    // Back to the count, so the second read starts from the same place as the refused one.
    in.DataIndex = 0;
    EXPECT_TRUE(in.OutPutVariable(std::span<uint8_t>(fits)));
    EXPECT_EQ(Bytes(fits.begin(), fits.end()), five);
}
