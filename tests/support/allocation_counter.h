// Counts heap allocations at the malloc level (malloc, calloc, realloc, aligned allocations and,
// through them, operator new) made by the thread that switched counting on. Linking the
// allocation_counter library into a program installs it; the tests that hold a steady frame to no
// allocation and the gameplay frame benchmark share this one counter.
#pragma once

namespace bc_test {

// Switches counting on or off for the calling thread.
void count_allocations(bool on);
long allocations_counted();
void reset_allocation_count();

}  // namespace bc_test
