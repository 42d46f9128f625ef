/*
 * Splits a stored hot-key value into modifiers and key, falling back to the default whenever the
 * value is malformed.
 */
#include "shell/hot_key.h"

HotKeyChoice DecodeHotKey(std::uint32_t stored) {
    if (stored == 0) {
        return {0, 0};
    }
    // The low byte is the virtual key and the next byte the modifiers, e.g. the default 0x0743
    // gives key 0x43 with modifiers 7.
    const unsigned key = stored & 0xFF;
    const unsigned modifiers = (stored >> 8) & 0xFF;
    if (key == 0 || modifiers > 0xF || stored > 0xFFFF) {
        return DecodeHotKey(DefaultHotKey);
    }
    return {modifiers, key};
}
