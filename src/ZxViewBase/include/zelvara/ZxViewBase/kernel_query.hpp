#pragma once
// The GUI's one way to ask the kernel a question.

#include <QString>

namespace zelv::gui {

// F2KQuery with the key in UTF-8; null when the kernel has no answer.
void* queryKernel(const QString& key, void* argument = nullptr);

}  // namespace zelv::gui
