// Counts calls of the global allocation functions while counting is on. Linking the
// allocation_counter library into a program replaces its operator new and delete; the tests that
// hold a steady frame to no allocation and the gameplay frame benchmark share this one counter.
#pragma once

namespace bc_test {

void count_allocations(bool on);
long allocations_counted();
void reset_allocation_count();

}  // namespace bc_test
