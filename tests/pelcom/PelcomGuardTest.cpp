// The C entry points when something inside them throws: an allocation that fails must come out
// as a failed call, never as a C++ exception into a caller that cannot catch one.
#include "LibraryFixture.h"
#include "TestIo.h"

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>

namespace {

// While not 0, every allocation of at least this many bytes fails, in the library too.
std::atomic<std::size_t> failingSize{0};

} // namespace

void *operator new(std::size_t size) {
    std::size_t limit = failingSize.load();
    if (limit != 0 && size >= limit)
        throw std::bad_alloc();
    if (void *memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
void operator delete(void *memory) noexcept {
    std::free(memory);
}
void operator delete(void *memory, std::size_t) noexcept {
    std::free(memory);
}

namespace pelcom_test {
namespace {

constexpr std::size_t kFailingSize = 1 << 20;

class FailingLargeAllocations {
  public:
    FailingLargeAllocations() { failingSize = kFailingSize; }
    ~FailingLargeAllocations() { failingSize = 0; }
    FailingLargeAllocations(const FailingLargeAllocations &) = delete;
    FailingLargeAllocations &operator=(const FailingLargeAllocations &) = delete;
};

using PelcomGuard = LibraryFixture;

TEST_F(PelcomGuard, OutOfMemoryInsideACallFailsTheCall) {
    LoopbackServer server;
    const std::string huge(2 * kFailingSize, 'x');
    struct Case {
        const char *name;
        std::function<int32_t()> call;
    };
    const Case cases[] = {
        {"sendcommand", [&] { return sendcommand(huge.c_str()); }},
        {"OpenNet", [&] { return OpenNet(huge.c_str(), server.port().c_str()); }},
        {"OpenUSB", [&] { return OpenUSB(huge.c_str()); }},
        {"OpenDriver", [&] { return OpenDriver(huge.c_str()); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GT(OpenNet("127.0.0.1", server.port().c_str()), 0);
        ASSERT_TRUE(server.accept());
        int32_t result = 1;
        {
            FailingLargeAllocations failing;
            result = c.call();
        }
        EXPECT_EQ(result, 0);
        closeport();
        // Nothing half-built went out before the failure.
        EXPECT_EQ(readUntilClosed(server.connection()), "");
    }
}

} // namespace
} // namespace pelcom_test
