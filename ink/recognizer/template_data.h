#pragma once
// The template table generated at build time by make_templates.py.
#include <cstddef>
#include <cstdint>

#include "ink/recognizer/point_cloud.h"

namespace recognizer {

// One template: its character and a normalized point cloud as x, y pairs scaled by 127.
struct TemplateRecord {
    char16_t character;
    std::int8_t coordinates[2 * kCloudSize];
};

extern const TemplateRecord kTemplateRecords[];
extern const std::size_t kTemplateRecordCount;

} // namespace recognizer
