// Runs a function on a thread with a small stack, to show that deep input costs heap, not stack.
#pragma once

#include <cstddef>
#include <functional>

namespace testing_support {

// Runs `work` on a new thread whose stack is `stackBytes` and waits for it. An exception thrown by `work`
// is passed on to the caller.
void RunWithStack(std::size_t stackBytes, const std::function<void()>& work);

}  // namespace testing_support
