#pragma once

#include <array>
#include <cstdint>

// Radio memory from address 0x000 to 0x1AF.
constexpr int RadioImageSize = 0x1B0;

// The bytes of one radio image: the session's own, a second file's, a simulated radio's.
using TImageBytes = std::array<uint8_t, RadioImageSize>;

// The part of the memory the radio exchanges over the cable: 0x000 to 0x16F.
constexpr int RadioExchangeSize = 0x170;
