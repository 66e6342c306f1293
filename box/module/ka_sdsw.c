// SPDX-License-Identifier: GPL-2.0-only
// SPDX-FileCopyrightText: 2026 the wlanstat authors
/*
 * ka_sdsw: a stand-in for the access point's control switch driver, for
 * running the WLAN status programs on an emulated device.
 *
 * /dev/ka_sdsw answers ioctl KA_SDSW_ACCESS on a struct ka_sdsw_request over
 * a 64 KiB register space (uapi/ka_sdsw.h: the interface as programs
 * include it). A read fills data[0..count-1] and copies the record back; a write
 * stores data[0..count-1]. A count above 512 or a range past the space
 * gives EINVAL, any other request number ENOTTY, a bad pointer
 * EFAULT.
 *
 * debugfs, in /sys/kernel/debug/ka_sdsw/:
 *
 *	events		what the driver saw, one line an event: a monotonic
 *			time stamp in ms, then the simulated device's event
 *			line (sim/core/event.h), so that one reader serves
 *			both; fd= is the number of the open, from 1:
 *			  <ms> open /dev/ka_sdsw fd=<n> flags=0x<f_flags>
 *			  <ms> request <n> fd=<n> write|read count=<n>
 *			       offset=0x<4 hex> command=0x<8 hex>
 *			       result=ok|<errno name> bytes=<520 bytes in hex>
 *			  <ms> close fd=<n>
 *			A request that was not copied in (other request
 *			number, bad pointer) has no record to show:
 *			  <ms> request <n> fd=<n> ioctl=0x<n> result=<name>
 *			The log keeps the last KA_SDSW_EVENTS events; when
 *			older ones were dropped, its first line says how many.
 *			Writing anything to it empties it.
 *	registers	the register space (64 KiB, binary). Root may write
 *			it at any offset to preset registers; such writes are
 *			not events.
 */

#include <linux/debugfs.h>
#include <linux/fs.h>
#include <linux/kernel.h>
#include <linux/ktime.h>
#include <linux/miscdevice.h>
#include <linux/mm.h>
#include <linux/module.h>
#include <linux/mutex.h>
#include <linux/slab.h>
#include <linux/string.h>
#include <linux/types.h>
#include <linux/uaccess.h>
#include <linux/vmalloc.h>

#include "ka_sdsw.h"

#define KA_SDSW_NAME		"ka_sdsw"
#define KA_SDSW_EVENTS		400

/* Longest event line: the fixed words, then 520 bytes in hex, then '\n'. */
#define KA_SDSW_LINE_MAX	(160 + 2 * KA_SDSW_REQUEST_SIZE)

static_assert(sizeof(struct ka_sdsw_request) == KA_SDSW_REQUEST_SIZE);
static_assert(offsetof(struct ka_sdsw_request, data) ==
	      KA_SDSW_REQUEST_DATA_OFFSET);

enum ka_sdsw_event_kind {
	KA_SDSW_EVENT_OPEN,
	KA_SDSW_EVENT_REQUEST,
	KA_SDSW_EVENT_CLOSE,
};

struct ka_sdsw_event {
	enum ka_sdsw_event_kind kind;
	u64 ms;
	unsigned int file;		/* number of the open, from 1 */
	unsigned int flags;		/* open: f_flags */
	unsigned int number;		/* request: its number, from 1 */
	unsigned int ioctl;		/* request: the request number */
	int result;			/* request: 0 or a negative errno */
	bool copied;			/* request: the record was copied in */
	struct ka_sdsw_request record;	/* request: as the caller sent it */
};

struct ka_sdsw {
	struct mutex lock;		/* guards everything below */
	u8 *space;
	struct ka_sdsw_event *events;	/* ring of KA_SDSW_EVENTS */
	unsigned int first;		/* index of the oldest event kept */
	unsigned int count;		/* events kept */
	unsigned long dropped;		/* older events no longer kept */
	unsigned int opens;
	unsigned int requests;
	struct ka_sdsw_request scratch;	/* the request being served */
	struct dentry *debug_dir;
};

static struct ka_sdsw ka_sdsw;

/* The i-th event kept, from the oldest. */
static struct ka_sdsw_event *ka_sdsw_event_at(unsigned int i)
{
	return &ka_sdsw.events[(ka_sdsw.first + i) % KA_SDSW_EVENTS];
}

/* Takes the next slot of the ring, dropping the oldest event when full. */
static struct ka_sdsw_event *ka_sdsw_new_event(enum ka_sdsw_event_kind kind,
					       unsigned int file)
{
	struct ka_sdsw_event *event;

	lockdep_assert_held(&ka_sdsw.lock);
	if (ka_sdsw.count == KA_SDSW_EVENTS) {
		ka_sdsw.first = (ka_sdsw.first + 1) % KA_SDSW_EVENTS;
		ka_sdsw.count--;
		ka_sdsw.dropped++;
	}
	event = ka_sdsw_event_at(ka_sdsw.count++);
	memset(event, 0, sizeof(*event));
	event->kind = kind;
	event->ms = ktime_to_ms(ktime_get());
	event->file = file;
	return event;
}

static int ka_sdsw_open(struct inode *inode, struct file *file)
{
	struct ka_sdsw_event *event;
	unsigned int number;

	mutex_lock(&ka_sdsw.lock);
	number = ++ka_sdsw.opens;
	event = ka_sdsw_new_event(KA_SDSW_EVENT_OPEN, number);
	event->flags = file->f_flags;
	mutex_unlock(&ka_sdsw.lock);

	file->private_data = (void *)(uintptr_t)number;
	return 0;
}

static int ka_sdsw_release(struct inode *inode, struct file *file)
{
	mutex_lock(&ka_sdsw.lock);
	ka_sdsw_new_event(KA_SDSW_EVENT_CLOSE,
			  (unsigned int)(uintptr_t)file->private_data);
	mutex_unlock(&ka_sdsw.lock);
	return 0;
}

/* Serves the record in ka_sdsw.scratch; 0 or a negative errno. */
static int ka_sdsw_serve(void __user *argp)
{
	struct ka_sdsw_request *record = &ka_sdsw.scratch;
	unsigned int count = KA_SDSW_CMD_COUNT(record->command);
	unsigned int offset = KA_SDSW_CMD_OFFSET(record->command);

	if (count > KA_SDSW_DATA_SIZE || offset + count > KA_SDSW_SPACE_SIZE)
		return -EINVAL;
	if (KA_SDSW_CMD_IS_WRITE(record->command)) {
		memcpy(ka_sdsw.space + offset, record->data, count);
		return 0;
	}
	memcpy(record->data, ka_sdsw.space + offset, count);
	if (copy_to_user(argp, record, sizeof(*record)))
		return -EFAULT;
	return 0;
}

static long ka_sdsw_ioctl(struct file *file, unsigned int cmd,
			  unsigned long arg)
{
	void __user *argp = (void __user *)arg;
	struct ka_sdsw_event *event;
	int result;

	mutex_lock(&ka_sdsw.lock);
	event = ka_sdsw_new_event(KA_SDSW_EVENT_REQUEST,
				  (unsigned int)(uintptr_t)file->private_data);
	event->number = ++ka_sdsw.requests;
	event->ioctl = cmd;
	if (cmd != KA_SDSW_ACCESS) {
		result = -ENOTTY;
	} else if (copy_from_user(&ka_sdsw.scratch, argp,
				  sizeof(ka_sdsw.scratch))) {
		result = -EFAULT;
	} else {
		event->copied = true;
		event->record = ka_sdsw.scratch;
		result = ka_sdsw_serve(argp);
	}
	event->result = result;
	mutex_unlock(&ka_sdsw.lock);
	return result;
}

static const struct file_operations ka_sdsw_fops = {
	.owner		= THIS_MODULE,
	.open		= ka_sdsw_open,
	.release	= ka_sdsw_release,
	.unlocked_ioctl	= ka_sdsw_ioctl,
	.llseek		= noop_llseek,
};

static struct miscdevice ka_sdsw_misc = {
	.minor	= MISC_DYNAMIC_MINOR,
	.name	= KA_SDSW_NAME,
	.fops	= &ka_sdsw_fops,
	.mode	= 0666,
};

static const char *ka_sdsw_error_name(int result)
{
	switch (result) {
	case 0:
		return "ok";
	case -EINVAL:
		return "EINVAL";
	case -EFAULT:
		return "EFAULT";
	case -ENOTTY:
		return "ENOTTY";
	default:
		return "error";
	}
}

static size_t ka_sdsw_format(const struct ka_sdsw_event *event, char *line)
{
	const struct ka_sdsw_request *record = &event->record;
	const u8 *bytes = (const u8 *)record;
	size_t used;
	int i;

	switch (event->kind) {
	case KA_SDSW_EVENT_OPEN:
		return sprintf(line, "%llu open /dev/%s fd=%u flags=0x%x\n",
			       event->ms, KA_SDSW_NAME, event->file,
			       event->flags);
	case KA_SDSW_EVENT_CLOSE:
		return sprintf(line, "%llu close fd=%u\n", event->ms,
			       event->file);
	case KA_SDSW_EVENT_REQUEST:
		break;
	}
	if (!event->copied)
		return sprintf(line, "%llu request %u fd=%u ioctl=0x%x result=%s\n",
			       event->ms, event->number, event->file,
			       event->ioctl, ka_sdsw_error_name(event->result));
	used = sprintf(line,
		       "%llu request %u fd=%u %s count=%u offset=0x%04X command=0x%08X result=%s bytes=",
		       event->ms, event->number, event->file,
		       KA_SDSW_CMD_IS_WRITE(record->command) ? "write" : "read",
		       KA_SDSW_CMD_COUNT(record->command),
		       KA_SDSW_CMD_OFFSET(record->command),
		       record->command,
		       ka_sdsw_error_name(event->result));
	for (i = 0; i < KA_SDSW_REQUEST_SIZE; i++)
		used += sprintf(line + used, "%02x", bytes[i]);
	line[used++] = '\n';
	return used;
}

/* The events file is formatted once, when opened: a consistent snapshot. */
struct ka_sdsw_text {
	size_t size;
	char text[];
};

static int ka_sdsw_events_open(struct inode *inode, struct file *file)
{
	struct ka_sdsw_text *snapshot;
	size_t capacity;
	unsigned int i;

	capacity = 80 + (size_t)KA_SDSW_EVENTS * KA_SDSW_LINE_MAX;
	snapshot = kvmalloc(sizeof(*snapshot) + capacity, GFP_KERNEL);
	if (!snapshot)
		return -ENOMEM;

	mutex_lock(&ka_sdsw.lock);
	snapshot->size = 0;
	if (ka_sdsw.dropped)
		snapshot->size = sprintf(snapshot->text,
					 "dropped %lu older events: the log keeps the last %u\n",
					 ka_sdsw.dropped, KA_SDSW_EVENTS);
	for (i = 0; i < ka_sdsw.count; i++)
		snapshot->size += ka_sdsw_format(ka_sdsw_event_at(i),
						 snapshot->text + snapshot->size);
	mutex_unlock(&ka_sdsw.lock);

	file->private_data = snapshot;
	return nonseekable_open(inode, file);
}

static ssize_t ka_sdsw_events_read(struct file *file, char __user *buf,
				   size_t len, loff_t *ppos)
{
	struct ka_sdsw_text *snapshot = file->private_data;

	return simple_read_from_buffer(buf, len, ppos, snapshot->text,
				       snapshot->size);
}

static ssize_t ka_sdsw_events_write(struct file *file, const char __user *buf,
				    size_t len, loff_t *ppos)
{
	mutex_lock(&ka_sdsw.lock);
	ka_sdsw.first = 0;
	ka_sdsw.count = 0;
	ka_sdsw.dropped = 0;
	ka_sdsw.opens = 0;
	ka_sdsw.requests = 0;
	mutex_unlock(&ka_sdsw.lock);
	return len;
}

static int ka_sdsw_events_release(struct inode *inode, struct file *file)
{
	kvfree(file->private_data);
	return 0;
}

static const struct file_operations ka_sdsw_events_fops = {
	.owner		= THIS_MODULE,
	.open		= ka_sdsw_events_open,
	.read		= ka_sdsw_events_read,
	.write		= ka_sdsw_events_write,
	.release	= ka_sdsw_events_release,
	/* No .llseek: the log is read from its start only, never seeked. */
};

static ssize_t ka_sdsw_registers_read(struct file *file, char __user *buf,
				      size_t len, loff_t *ppos)
{
	ssize_t done;

	mutex_lock(&ka_sdsw.lock);
	done = simple_read_from_buffer(buf, len, ppos, ka_sdsw.space,
				       KA_SDSW_SPACE_SIZE);
	mutex_unlock(&ka_sdsw.lock);
	return done;
}

static ssize_t ka_sdsw_registers_write(struct file *file,
				       const char __user *buf, size_t len,
				       loff_t *ppos)
{
	ssize_t done;

	if (!capable(CAP_SYS_ADMIN))
		return -EPERM;
	if (*ppos >= KA_SDSW_SPACE_SIZE)
		return len ? -ENOSPC : 0;
	mutex_lock(&ka_sdsw.lock);
	done = simple_write_to_buffer(ka_sdsw.space, KA_SDSW_SPACE_SIZE, ppos,
				      buf, len);
	mutex_unlock(&ka_sdsw.lock);
	return done;
}

static const struct file_operations ka_sdsw_registers_fops = {
	.owner		= THIS_MODULE,
	.open		= simple_open,
	.read		= ka_sdsw_registers_read,
	.write		= ka_sdsw_registers_write,
	.llseek		= default_llseek,
};

static int __init ka_sdsw_init(void)
{
	int ret;

	mutex_init(&ka_sdsw.lock);
	ka_sdsw.space = vzalloc(KA_SDSW_SPACE_SIZE);
	ka_sdsw.events = vmalloc(array_size(KA_SDSW_EVENTS,
					    sizeof(*ka_sdsw.events)));
	if (!ka_sdsw.space || !ka_sdsw.events) {
		ret = -ENOMEM;
		goto err_free;
	}

	ka_sdsw.debug_dir = debugfs_create_dir(KA_SDSW_NAME, NULL);
	debugfs_create_file("events", 0600, ka_sdsw.debug_dir, NULL,
			    &ka_sdsw_events_fops);
	debugfs_create_file_size("registers", 0600, ka_sdsw.debug_dir, NULL,
				 &ka_sdsw_registers_fops, KA_SDSW_SPACE_SIZE);

	ret = misc_register(&ka_sdsw_misc);
	if (ret)
		goto err_debugfs;
	return 0;

err_debugfs:
	debugfs_remove_recursive(ka_sdsw.debug_dir);
err_free:
	vfree(ka_sdsw.events);
	vfree(ka_sdsw.space);
	return ret;
}

static void __exit ka_sdsw_exit(void)
{
	misc_deregister(&ka_sdsw_misc);
	debugfs_remove_recursive(ka_sdsw.debug_dir);
	vfree(ka_sdsw.events);
	vfree(ka_sdsw.space);
}

module_init(ka_sdsw_init);
module_exit(ka_sdsw_exit);

MODULE_DESCRIPTION("Stand-in control switch driver: register space behind ioctl 0x35");
MODULE_LICENSE("GPL");
