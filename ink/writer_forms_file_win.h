#pragma once
// The writer's forms of characters kept in a file of their own: read once, written whole
// after every change by way of a temporary file, so that a crash leaves the old forms or
// the new ones, never a mix.
#include <string>

#include "ink/recognizer/writer_forms.h"

namespace richink {

// The forms in the file at `path`; empty forms when it is missing, damaged or was written
// for another classifier. Such a file is written anew at once (empty).
recognizer::WriterForms ReadWriterForms(const std::wstring& path);

// False when the file could not be written; the forms in memory stay as they are.
bool WriteWriterForms(const std::wstring& path, const recognizer::WriterForms& forms);

} // namespace richink
