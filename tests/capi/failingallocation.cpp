// Apart from the tests, so that no allocation of theirs is inlined with
// the free() below and taken for a mismatch.
#include "failingallocation.h"

#include <cstdlib>
#include <new>

namespace fendrilux::tests {

thread_local long allocationsLeft = -1;
thread_local bool allocationFailed = false;

} // namespace fendrilux::tests

using fendrilux::tests::allocationFailed;
using fendrilux::tests::allocationsLeft;

void* operator new(std::size_t size)
{
    if (allocationsLeft == 0) {
        allocationFailed = true;
        throw std::bad_alloc();
    }
    if (allocationsLeft > 0)
        --allocationsLeft;
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    return operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t& nothrow) noexcept
{
    return operator new(size, nothrow);
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}
