/* SPDX-License-Identifier: MIT */
/* wlan_status_publish's work in plain C: the yardstick of scripts/bench. */
#include <net/if.h>
#include <sys/socket.h>

#include "plain_device.h"

#define LINE_MAX_BYTES 200

/* Only a regular file is opened: looked at first, then held to that file. */
static void lookup(const char* key, char* out)
{
    char line[LINE_MAX_BYTES], value[LINE_MAX_BYTES];
    struct stat looked, opened;
    FILE* file = NULL;
    int fd = -1;
    size_t start = strlen(key) + 3, n;
    if (stat("/mnt/mtd/config/config.qelt", &looked) == 0 && S_ISREG(looked.st_mode)) {
        fd = open("/mnt/mtd/config/config.qelt", O_RDONLY | O_NONBLOCK | O_NOCTTY);
    }
    if (fd >= 0 && fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_dev == looked.st_dev &&
        opened.st_ino == looked.st_ino) {
        file = fdopen(fd, "r");
    }
    if (file == NULL) {
        if (fd >= 0) {
            close(fd);
        }
        printf("Can not read config.qelt\n");
        return;
    }
    while (!feof(file) && fgets(line, sizeof line, file) != NULL) {
        if (strstr(line, key) == NULL) {
            continue;
        }
        value[0] = '\0';
        if (start <= strlen(line)) {
            strcpy(value, line + start);
        }
        printf("len of newsub = %d\n", (int)strlen(value));
        for (n = strlen(value); n > 0; --n) {
            if (value[n - 1] == '\n' || value[n - 1] == '\r') {
                value[n - 1] = '\0';
            }
        }
        strcpy(out, value);
        printf("Finding:\"%s\": Got: \"%s\"\n", key, out);
        break;
    }
    fclose(file);
}

static uint8_t channel_of(const char* text)
{
    unsigned number = 0;
    const char* digit;
    while (*text == ' ' || *text == '\t') {
        ++text;
    }
    for (digit = text; *digit >= '0' && *digit <= '9'; ++digit) {
        number = number * 10 + (unsigned)(*digit - '0');
        if (number > 13) {
            return 6;
        }
    }
    if (digit == text) {
        return 6;
    }
    while (*digit == ' ' || *digit == '\t') {
        ++digit;
    }
    return *digit == '\0' ? (uint8_t)number : 6;
}

static void hex_dump(const uint8_t* bytes, int length)
{
    static const char rule[] = "=====================================================";
    int i;
    printf("\n%s\n0000: ", rule);
    for (i = 0; i < length; ++i) {
        printf("%02X ", bytes[i]);
        if (i % 16 == 15 && i + 1 < length) {
            printf("\n%04x: ", i + 1);
        }
    }
    printf("\n%s\n", rule);
}

static void write_block(struct request* req, const char* ssid)
{
    static const uint8_t address[4] = {192, 168, 1, 1}, netmask[4] = {255, 255, 255, 0};
    struct ifreq ifr;
    char setting[LINE_MAX_BYTES];
    uint8_t mac[6], channel;
    size_t length = strlen(ssid);
    int fd;

    memset(&ifr, 0, sizeof ifr);
    memcpy(ifr.ifr_name, "uap0", 5);
    fd = socket(AF_INET, SOCK_DGRAM, 0);
    ioctl(fd, SIOCGIFHWADDR, &ifr);
    close(fd);
    memcpy(mac, ifr.ifr_hwaddr.sa_data, 6);

    memset(setting, 0, sizeof setting);
    lookup("Channel", setting);
    channel = channel_of(setting);

    fd = device_open();
    if (fd < 0) {
        return;
    }
    memset(req, 0, sizeof *req);
    req->command = (95u << 16) | 0x106;
    if (ioctl(fd, 0x35, req) < 0) {
        printf("error sending request 0x%08X to control switch driver: %s\n", (unsigned)req->command, strerror(errno));
        close(fd);
        return;
    }
    req->data[0] = 0x30;
    memcpy(req->data + 2, ssid, length > 32 ? 32 : length);
    req->data[34] = 0;
    req->data[35] = 0;
    req->data[36] = channel;
    memcpy(req->data + 42, mac, 6);
    memcpy(req->data + 74, address, 4);
    memcpy(req->data + 78, netmask, 4);
    memcpy(req->data + 82, address, 4);
    memcpy(req->data + 86, address, 4);
    hex_dump((const uint8_t*)req, sizeof *req);
    req->command = 0x80000000u | (95u << 16) | 0x106;
    transfer(fd, req);
    close(fd);
}

int main(void)
{
    struct request req;
    char ssid[LINE_MAX_BYTES];
    guard_standard_descriptors();
    printf("update wlan status\n");
    memset(ssid, 0, sizeof ssid);
    lookup("MERIDOX SSID", ssid);
    post_slot(&req, 3);
    write_block(&req, ssid);
    fflush(stdout);
    sleep(5);
    finish_slot_and_notify(&req);
    return 0;
}
