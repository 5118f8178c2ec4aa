// For tests that limit the address space (RLIMIT_AS): the sanitizers map terabytes of shadow
// memory up front, so under them such a limit means nothing and the tests skip themselves.
#pragma once

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool AddressSpaceLimitsWork = false;
#else
constexpr bool AddressSpaceLimitsWork = true;
#endif
