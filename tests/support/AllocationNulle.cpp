// Linked into the tests that try a 2 GiB document: they find out whether the sanitised
// allocator can give them that much, as a malloc that does not fit then returns null
// instead of ending the run. Without the address sanitizer, nothing.

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options()
{
    return "allocator_may_return_null=1";
}
#endif
