#pragma once

#include <gtest/gtest.h>

#include "assets/embedded.h"
#include "assets/image.h"
#include "render/bitmap_font.h"

// The font as the intro builds it: the built-in sheet decoded and a record made over it.
class BuiltInFont : public ::testing::Test {
protected:
    void SetUp() override
    {
        const EmbeddedFile file = embeddedFile(EmbeddedName::font);
        ASSERT_EQ(sheet.decodeTga(file.data, file.length), nullptr);
        record = buildFont(sheet);
        ASSERT_NE(record, nullptr);
    }
    void TearDown() override { freeFont(record); }

    Image sheet;
    BitmapFont* record = nullptr;
};
