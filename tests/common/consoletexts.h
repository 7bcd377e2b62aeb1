// The console texts of a Simplified Chinese system in its code page
// (GB18030), as netsh prints them.
#pragma once

namespace vardolin::testing {

// "请求的操作需要提升(作为管理员运行)。" LF CR LF
inline constexpr const char* kAdminRequiredGb =
    "\xC7\xEB\xC7\xF3\xB5\xC4\xB2\xD9\xD7\xF7\xD0\xE8\xD2\xAA\xCC\xE1\xC9\xFD("
    "\xD7\xF7\xCE\xAA\xB9\xDC\xC0\xED\xD4\xB1\xD4\xCB\xD0\xD0)\xA1\xA3\n\r\n";

// "已在此接口上启用 DHCP。" CR LF CR LF
inline constexpr const char* kDhcpAlreadyEnabledGb =
    "\xD2\xD1\xD4\xDA\xB4\xCB\xBD\xD3\xBF\xDA\xC9\xCF\xC6\xF4\xD3\xC3 DHCP\xA1\xA3\r\n\r\n";

// A DNS listing with two servers, the first heading in GB18030:
// "静态配置的 DNS 服务器:" then the servers.
inline constexpr const char* kDnsListingGb =
    "\r\n\xBD\xD3\xBF\xDA \"eth0\" \xB5\xC4\xC5\xE4\xD6\xC3\r\n"
    "    \xBE\xB2\xCC\xAC\xC5\xE4\xD6\xC3\xB5\xC4 DNS \xB7\xFE\xCE\xF1\xC6\xF7:            "
    "192.168.1.1\r\n"
    "                                          8.8.8.8\r\n\r\n";

// A Windows route table with two default routes; the later one's gateway
// is 10.0.0.254.
inline constexpr const char* kRouteTable =
    "===========================================================================\r\n"
    "Active Routes:\r\n"
    "Network Destination        Netmask          Gateway       Interface  Metric\r\n"
    "          0.0.0.0          0.0.0.0      192.168.1.1    192.168.1.100     25\r\n"
    "          0.0.0.0          0.0.0.0       10.0.0.254       10.0.0.17     35\r\n"
    "===========================================================================\r\n";

} // namespace vardolin::testing
