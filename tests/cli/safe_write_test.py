#!/usr/bin/env python3
"""fendrilux-cli barcode where writing its files goes wrong: a full device,
a disk that fills up part-way through a batch, a read-only folder, a link,
a run killed part-way. What must hold each time: a file under its final
name is a complete picture (every PNG chunk and its CRC, the image data
inflated whole, and ZBar reads it), a file that was there before a failed
rewrite is unchanged to the byte, nothing else is left beside it (but the
killed run's temporaries, .NAME...tmp), and the lines and the exit status
say which numbers were written.

The full disk and the read-only folder need a private mount: the test runs
itself again in a mount namespace of its own (unshare -m) with a tmpfs of a
few hundred KB. That takes root; otherwise the test says so and skips them.

Usage: safe_write_test.py FENDRILUX_CLI
"""
import os
import re
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time

from decoding import expect, finish, numbers, png_is_complete

CLI = sys.argv[1]
IN_NAMESPACE = len(sys.argv) > 2 and sys.argv[2] == "--in-namespace"
DISK_SIZE = "256k"


def run(*arguments, stdin=b"", stdout=subprocess.PIPE):
    done = subprocess.run([CLI, "barcode", *arguments], input=stdin, stdout=stdout, stderr=subprocess.PIPE)
    return done.returncode, (done.stdout or b"").decode(), done.stderr.decode()


def zbar_reads(paths):
    """What ZBar reads in each file, read all in one run: {path: data}."""
    done = subprocess.run(["zbarimg", "--nodbus", "--xml", *paths], capture_output=True, text=True)
    found = {}
    for source, body in re.findall(r"<source href='([^']*)'>(.*?)</source>", done.stdout, re.S):
        data = re.findall(r"<data><!\[CDATA\[(.*?)\]\]>", body)
        found[source] = data[0] if len(data) == 1 else data
    return found


def check_pictures(folder, what, decoded=5):
    """Every NUMBER.png in the folder is a complete picture of its number
    (the first few also read by ZBar); answers the other names."""
    pictures, others = [], []
    for name in sorted(os.listdir(folder)):
        (pictures if re.fullmatch(r"\d{13}\.png", name) else others).append(name)
    for name in pictures:
        expect(png_is_complete(os.path.join(folder, name)), f"{what}: {name} is not a complete PNG")
    sample = [os.path.join(folder, name) for name in pictures[:decoded]]
    if sample:
        read = zbar_reads(sample)
        for path in sample:
            number = os.path.basename(path)[:-4]
            expect(read.get(path) == number, f"{what}: ZBar read {read.get(path)!r} in {path}")
    return others


def full_device():
    """As root a rename over /dev/full would have removed the device."""
    before = os.stat("/dev/full")
    status, out, err = run("-o", "/dev/full", "-f", "png", "4006381333931")
    expect(status == 3 and out == "4006381333931\tunwritten\tcannot write /dev/full: No space left on device\n"
           and "unwritten" in err, f"-o /dev/full: status {status}, output {out!r}, errors {err!r}")
    after = os.stat("/dev/full")
    expect(stat.S_ISCHR(after.st_mode) and after.st_rdev == before.st_rdev, "/dev/full is no longer the device")
    # Standard output that cannot take the picture: the line, on standard
    # error, says so.
    with open("/dev/full", "wb") as full:
        status, _, err = run("-o", "-", "-f", "png", "4006381333931", stdout=full)
    expect(status == 3 and err.startswith("4006381333931\tunwritten\tcannot write standard output: No space left"),
           f"-o - onto /dev/full: status {status}, errors {err!r}")


def link_to_picture(work):
    folder = os.path.join(work, "link")
    os.makedirs(os.path.join(folder, "pictures"))
    os.mkdir(os.path.join(folder, "labels"))
    real = os.path.join(folder, "pictures", "shelf.png")
    open(real, "wb").write(b"an older picture")
    link = os.path.join(folder, "labels", "shelf.png")
    os.symlink("../pictures/shelf.png", link)
    status, out, _ = run("-o", link, "5901234123457")
    expect(status == 0 and out == f"5901234123457\t{link}\tEAN-13\n", f"link: status {status}, output {out!r}")
    expect(os.path.islink(link) and os.readlink(link) == "../pictures/shelf.png", "the link was replaced")
    expect(png_is_complete(real) and zbar_reads([real]).get(real) == "5901234123457",
           "the file behind the link is not the new picture")
    expect(sorted(os.listdir(os.path.join(folder, "labels"))) == ["shelf.png"]
           and sorted(os.listdir(os.path.join(folder, "pictures"))) == ["shelf.png"],
           f"left beside the files: {os.listdir(os.path.join(folder, 'labels'))} "
           f"{os.listdir(os.path.join(folder, 'pictures'))}")


def killed_runs(work):
    """Runs killed with SIGKILL part-way through a batch into one folder, the
    later ones rewriting the earlier ones' files: whatever is under a final
    name is complete, the rest is temporaries."""
    folder = os.path.join(work, "killed")
    os.mkdir(folder)
    batch = "\n".join(numbers(400)).encode() + b"\n"
    for written_before_kill in (20, 60, 100):
        process = subprocess.Popen([CLI, "barcode", "-d", folder, "-f", "png"], stdin=subprocess.PIPE,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        process.stdin.write(batch)
        process.stdin.close()
        deadline = time.monotonic() + 60
        while len(os.listdir(folder)) < written_before_kill and process.poll() is None \
                and time.monotonic() < deadline:
            time.sleep(0.005)
        process.send_signal(signal.SIGKILL)
        process.wait()
        expect(process.returncode == -signal.SIGKILL, f"the run ended before it was killed: {process.returncode}")
        others = check_pictures(folder, f"killed after {written_before_kill} files")
        expect(all(re.fullmatch(r"\.\d{13}\.png\..*\.tmp", name) for name in others),
               f"killed run left {others}")


# --- in a private mount namespace, as root ---

def mount_disk(folder):
    os.makedirs(folder)
    subprocess.run(["mount", "-t", "tmpfs", "-o", "size=" + DISK_SIZE, "fendrilux-test", folder], check=True)


def fill(folder):
    """Takes the rest of the space on the folder's file system."""
    filler = os.open(os.path.join(folder, "filler"), os.O_WRONLY | os.O_CREAT, 0o644)
    try:
        while os.write(filler, b"\0" * 4096):
            pass
    except OSError:
        pass
    os.close(filler)


def rewrite_on_full_disk(work):
    disk = os.path.join(work, "full")
    mount_disk(disk)
    kept = {}
    for name, number in [("keep.png", "4006381333931"), ("keep.svg", "96385074")]:
        path = os.path.join(disk, name)
        status, _, _ = run("-o", path, number)
        expect(status == 0, f"first {name}: status {status}")
        kept[path] = open(path, "rb").read()
    fill(disk)
    for path in kept:
        status, out, err = run("-o", path, "5901234123457")
        expect(status == 3 and out == f"5901234123457\tunwritten\tcannot write {path}: No space left on device\n",
               f"rewrite of {path} on a full disk: status {status}, output {out!r}, errors {err!r}")
        expect(open(path, "rb").read() == kept[path], f"{path} changed by a rewrite that failed")
    expect(sorted(os.listdir(disk)) == ["filler", "keep.png", "keep.svg"], f"left on the disk: {os.listdir(disk)}")


def batch_runs_out_of_space(work):
    disk = os.path.join(work, "batch")
    mount_disk(disk)
    batch = numbers(300, start=590000000000)
    status, out, err = run("-d", disk, "-f", "png", *batch)
    lines = out.splitlines()
    expect(status == 3 and len(lines) == len(batch) and "unwritten" in err,
           f"batch on a small disk: status {status}, {len(lines)} lines, errors {err!r}")
    written = []
    for number, line in zip(batch, lines):
        path = os.path.join(disk, number + ".png")
        if line == f"{number}\t{path}\tEAN-13":
            written.append(number + ".png")
        else:
            expect(line == f"{number}\tunwritten\tcannot write {path}: No space left on device",
                   f"batch on a small disk: line {line!r}")
    expect(20 < len(written) < len(batch), f"{len(written)} of {len(batch)} written on a {DISK_SIZE} disk")
    others = check_pictures(disk, "batch on a small disk")
    expect(others == [] and sorted(os.listdir(disk)) == written,
           f"the files on the disk are not those the lines name: {len(os.listdir(disk))} files, left {others}")


def read_only_folder(work):
    folder = os.path.join(work, "read-only")
    os.mkdir(folder)
    kept = os.path.join(folder, "4006381333931.svg")
    open(kept, "w").write("an older picture")
    # Root writes into any folder its permissions forbid, so the folder is
    # a read-only mount of itself.
    subprocess.run(["mount", "--bind", folder, folder], check=True)
    subprocess.run(["mount", "-o", "remount,bind,ro", folder], check=True)
    # The folder is said once, before any value; a file of its own is
    # "unwritten", and the older one is kept.
    status, out, err = run("-d", folder, "4006381333931", "4006381333932", "96385074")
    expect(status == 3 and out == "" and err == f"fendrilux-cli barcode: cannot write into the folder \"{folder}\": "
           "Read-only file system (--parents makes a missing one)\n",
           f"read-only folder: status {status}, output {out!r}, errors {err!r}")
    status, out, _ = run("-o", kept, "4006381333931")
    expect(status == 3 and out == f"4006381333931\tunwritten\tcannot write {kept}: Read-only file system\n",
           f"a file in a read-only folder: status {status}, output {out!r}")
    expect(open(kept).read() == "an older picture" and os.listdir(folder) == ["4006381333931.svg"],
           f"read-only folder changed: {os.listdir(folder)}")


def in_namespace(work):
    rewrite_on_full_disk(work)
    batch_runs_out_of_space(work)
    read_only_folder(work)


def private_mounts(work):
    if os.geteuid() != 0 or not shutil.which("unshare"):
        print("SKIP: the full disk and the read-only folder need root and unshare for a private tmpfs", flush=True)
        return
    done = subprocess.run(["unshare", "--mount", "--propagation", "private", sys.executable, "-B", __file__, CLI,
                           "--in-namespace", work])
    expect(done.returncode == 0, f"the tests in a private mount namespace failed ({done.returncode})")


if IN_NAMESPACE:
    in_namespace(sys.argv[3])
else:
    with tempfile.TemporaryDirectory(prefix="fendrilux-safe-write-") as work_dir:
        full_device()
        link_to_picture(work_dir)
        killed_runs(work_dir)
        private_mounts(work_dir)

if IN_NAMESPACE:
    print("in a private mount namespace:", end=" ")
finish()
