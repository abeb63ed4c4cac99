// The label window of the view tests, built into this test program as well.
#include "tests/view/ViewTestSupport.cpp"
