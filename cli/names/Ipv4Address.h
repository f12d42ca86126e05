// IPv4 addresses as printers are named: four plain decimal numbers from 0 to 255, without
// leading zeros, so that no resolver reads "010" as octal or "10.1.4" as 10.1.0.4.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

std::optional<uint32_t> parseIpv4(const std::string &text);
std::string dottedIpv4(uint32_t address);
// Only digits and dots: a name no host has, so it must be a well-formed address.
bool looksNumeric(const std::string &text);
