#pragma once
// The template table generated at build time by make_templates.py.
#include <cstddef>
#include <cstdint>

#include "ink/recognizer/point_cloud.h"

namespace recognizer {

// One template: its character, its resampled points normalized and stored as x, y
// pairs scaled by 127, and which points begin strokes (bit i for point i).
struct TemplateRecord {
    char16_t character;
    std::uint32_t strokeStarts;
    std::int8_t coordinates[2 * kCloudSize];
};

extern const TemplateRecord kTemplateRecords[];
extern const std::size_t kTemplateRecordCount;

} // namespace recognizer
