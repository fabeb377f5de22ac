#include "platform/Metafile.h"

#include "support/GuiApplication.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::uint32_t u32At(const std::string &bytes, size_t offset) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; i--)
        value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

struct Record {
    std::uint32_t type;
    size_t offset;
};

/// The records in order; empty when a size does not chain them to the end.
std::vector<Record> recordsOf(const std::string &bytes) {
    std::vector<Record> records;
    for (size_t offset = 0; offset + 8 <= bytes.size();) {
        const std::uint32_t size = u32At(bytes, offset + 4);
        if (size < 8 || size % 4 || offset + size > bytes.size())
            return {};
        records.push_back({u32At(bytes, offset), offset});
        offset += size;
    }
    return records;
}

}  // namespace

TEST(Metafile, RecordsChainFromTheHeaderToTheEndAndAreasLeaveOutTheirOutlines) {
    ensureGuiApplication();
    PlatformMetafile metafile(0, 0, 15240, 10160, "Lirbo");
    Canvas &canvas = metafile.canvas();
    canvas.setBrush(0xFF0000);
    canvas.fillRectangle(10, 10, 100, 50);
    canvas.setPen(0x0000FF, 3, Canvas::LineStyle::SOLID);
    canvas.rectangle(10, 10, 100, 50);
    const Canvas_Point line[] = {{0, 0}, {200, 300}};
    canvas.polyline(line);
    canvas.text(40, 200, "K\xC3\xB6ln", {"Liberation Sans", 83}, 90.0);
    const std::string bytes = metafile.finish();

    const std::vector<Record> records = recordsOf(bytes);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(u32At(bytes, 48), bytes.size());
    EXPECT_EQ(u32At(bytes, 52), records.size());
    EXPECT_EQ(records.front().type, 1u);
    EXPECT_EQ(records.back().type, 14u);
    std::vector<std::uint32_t> drawing;  // after the four settings that follow the header
    for (size_t i = 5; i + 1 < records.size(); i++)
        drawing.push_back(records[i].type);
    // The fill drops the device's own pen; the outline drops the brush and keeps one pen for the line too.
    EXPECT_EQ(drawing, (std::vector<std::uint32_t>{37, 39, 37, 43, 38, 37, 37, 43, 87, 82, 37, 24, 84}));
    const size_t text = records[records.size() - 2].offset;
    EXPECT_EQ(u32At(bytes, text + 36), 40u);  // the reference point on the baseline
    EXPECT_EQ(u32At(bytes, text + 40), 200u);
    EXPECT_EQ(u32At(bytes, text + 44), 4u);  // UTF-16 units
    const size_t font = records[records.size() - 5].offset;
    EXPECT_EQ(static_cast<std::int32_t>(u32At(bytes, font + 12)), -83);
    EXPECT_EQ(u32At(bytes, font + 20), 900u);  // tenths of a degree
    EXPECT_EQ(bytes.substr(font + 40, 10), std::string("A\0r\0i\0a\0l\0", 10));
}
