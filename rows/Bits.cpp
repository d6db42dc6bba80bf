#include "rows/Bits.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace vexlo {

namespace {

bool askProcessor()
{
#if defined(__x86_64__) || defined(__i386__)
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(0, &eax, &ebx, &ecx, &edx))
        return false;
    const unsigned highest = eax;
    const bool intel = ebx == 0x756E6547 && edx == 0x49656E69 && ecx == 0x6C65746E;  // "GenuineIntel"
    const bool amd = ebx == 0x68747541 && edx == 0x69746E65 && ecx == 0x444D4163;    // "AuthenticAMD"
    if ((!intel && !amd) || highest < 7)
        return false;
    __get_cpuid(1, &eax, &ebx, &ecx, &edx);
    const bool popcount = (ecx >> 23 & 1) != 0;
    const unsigned family = (eax >> 8 & 0xF) + ((eax >> 8 & 0xF) == 0xF ? (eax >> 20 & 0xFF) : 0);
    __cpuid_count(7, 0, eax, ebx, ecx, edx);
    const bool bmi2 = (ebx >> 8 & 1) != 0;
    // AMD's pext and pdep are fast from Zen 3 (family 0x19) on.
    return popcount && bmi2 && (intel || family >= 0x19);
#else
    return false;
#endif
}

} // namespace

bool fastBitGathering()
{
    // Asked once: in a virtual machine each question stops the processor for the host.
    static const bool fast = askProcessor();
    return fast;
}

} // namespace vexlo
