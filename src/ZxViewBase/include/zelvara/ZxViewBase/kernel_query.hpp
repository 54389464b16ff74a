#pragma once
// The GUI's one way to ask the kernel a question.

#include <QString>

namespace zelv::gui {

// F2KQuery with the key in UTF-8; null when the kernel has no answer.
void* queryKernel(const QString& key, void* argument = nullptr);
// F2KQueryInplace: the answer written into the caller's object; false when there is none.
bool queryKernelInplace(const char* key, void* argument, void* out);

}  // namespace zelv::gui
