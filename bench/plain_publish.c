/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: 2026 the wlanstat authors */
/* wlan_status_publish's work in plain C: the yardstick of scripts/bench. */
#include <net/if.h>
#include <sys/stat.h>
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
    /* The value is taken by position from the start of the line: key length plus three. For
       "Channel" that is 7 + 3 = 10, so "Channel = 11" yields "11". */
    size_t start = strlen(key) + 3, n;
    if (stat("/mnt/mtd/config/config.qelt", &looked) == 0 && S_ISREG(looked.st_mode)) {
        /* O_NONBLOCK keeps the open from hanging if a FIFO has replaced the file since stat();
           comparing device and inode below then rejects such a replacement. */
        fd = open("/mnt/mtd/config/config.qelt", O_RDONLY | O_NONBLOCK | O_NOCTTY);
    }
    if (fd >= 0 && fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_dev == looked.st_dev &&
        opened.st_ino == looked.st_ino) {
        file = fdopen(fd, "r");
    }
    /* On this path out is left untouched, so callers zero their buffer first and read an empty
       setting. */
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
        /* The length is printed before the line ending is cut off: "Channel = 11\n" reports 3, not
           2. */
        printf("len of newsub = %d\n", (int)strlen(value));
        for (n = strlen(value); n > 0; --n) {
            if (value[n - 1] == '\n' || value[n - 1] == '\r') {
                value[n - 1] = '\0';
            }
        }
        /* The first matching line wins. out must hold LINE_MAX_BYTES, since value can be nearly as
           long as a full line. */
        strcpy(out, value);
        printf("Finding:\"%s\": Got: \"%s\"\n", key, out);
        break;
    }
    fclose(file);
}

/* Accepts one decimal number with optional blanks on either side; anything else gives channel 6.
   So " 11 " gives 11, while "14", "6x" and an empty text give 6. */
static uint8_t channel_of(const char* text)
{
    unsigned number = 0;
    const char* digit;
    while (*text == ' ' || *text == '\t') {
        ++text;
    }
    for (digit = text; *digit >= '0' && *digit <= '9'; ++digit) {
        number = number * 10 + (unsigned)(*digit - '0');
        /* Checking after each digit also bounds number: it never exceeds 13 * 10 + 9 = 139, so a
           long run of digits cannot overflow it. */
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

/* A line at a time: the line's "XX " pairs gathered first, then printed
   with its offset in one call. */
static void hex_dump(const uint8_t* bytes, int length)
{
    static const char rule[] = "=====================================================";
    static const char digits[] = "0123456789ABCDEF";
    int i = 0;
    printf("\n%s\n", rule);
    do {
        /* Three characters for each of up to 16 bytes, plus the terminator. */
        char pairs[16 * 3 + 1];
        int start = i, used = 0;
        for (; i < length && i - start < 16; ++i) {
            pairs[used++] = digits[bytes[i] >> 4];
            pairs[used++] = digits[bytes[i] & 15];
            pairs[used++] = ' ';
        }
        pairs[used] = '\0';
        printf("%04x: %s\n", (unsigned)start, pairs);
    } while (i < length);
    printf("%s\n", rule);
}

static void write_block(struct ka_sdsw_request* req, const char* ssid)
{
    static const uint8_t address[4] = {192, 168, 1, 1}, netmask[4] = {255, 255, 255, 0};
    struct ifreq ifr;
    char setting[LINE_MAX_BYTES];
    uint8_t mac[6], channel;
    size_t length = strlen(ssid);
    int fd;

    memset(&ifr, 0, sizeof ifr);
    /* Five bytes: the four letters and their terminator. */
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
    /* The block is read before it is changed, so bytes not assigned below are written back as the
       driver returned them. */
    memset(req, 0, sizeof *req);
    req->command = KA_SDSW_CMD(0, KA_SDSW_WLAN_STATUS_SIZE, KA_SDSW_REG_WLAN_STATUS);
    /* transfer() reports a failure but does not return it; here a failed read must end the update,
       or a block built on zeros would be written. */
    if (ioctl(fd, KA_SDSW_ACCESS, req) < 0) {
        printf("error sending request 0x%08X to control switch driver: %s\n", (unsigned)req->command,
               error_text(errno));
        close(fd);
        return;
    }
    req->data[KA_SDSW_WLAN_HEADER] = KA_SDSW_WLAN_HEADER_PUBLISHED;
    memcpy(req->data + KA_SDSW_WLAN_NAME, ssid, length > KA_SDSW_WLAN_NAME_SIZE ? KA_SDSW_WLAN_NAME_SIZE : length);
    req->data[KA_SDSW_WLAN_PARAM_BYTE] = 0;
    req->data[KA_SDSW_WLAN_ZERO_BYTE] = 0;
    req->data[KA_SDSW_WLAN_CHANNEL] = channel;
    memcpy(req->data + KA_SDSW_WLAN_HW_ADDRESS, mac, KA_SDSW_WLAN_HW_ADDRESS_SIZE);
    memcpy(req->data + KA_SDSW_WLAN_IPV4_ADDRESS, address, 4);
    memcpy(req->data + KA_SDSW_WLAN_IPV4_NETMASK, netmask, 4);
    memcpy(req->data + KA_SDSW_WLAN_IPV4_ADDRESS_2, address, 4);
    memcpy(req->data + KA_SDSW_WLAN_IPV4_ADDRESS_3, address, 4);
    /* Dumped before the command is switched to a write, so the command word shown is still the
       read's. */
    hex_dump((const uint8_t*)req, sizeof *req);
    req->command = KA_SDSW_CMD(1, KA_SDSW_WLAN_STATUS_SIZE, KA_SDSW_REG_WLAN_STATUS);
    transfer(fd, req);
    close(fd);
}

int main(void)
{
    struct ka_sdsw_request req;
    char ssid[LINE_MAX_BYTES];
    guard_standard_descriptors();
    printf("update wlan status\n");
    memset(ssid, 0, sizeof ssid);
    lookup("MERIDOX SSID", ssid);
    post_slot(&req, KA_SDSW_SLOT_CODE_PUBLISH);
    write_block(&req, ssid);
    /* Stdout is fully buffered when it is not a terminal; without the flush the lines so far would
       appear only after the pause. */
    fflush(stdout);
    sleep(5);
    /* Runs even when write_block() gave up early, so the posted slot is still marked finished.
       Reusing req is fine because write_words() zeroes it for each write. */
    finish_slot_and_notify(&req);
    return 0;
}
