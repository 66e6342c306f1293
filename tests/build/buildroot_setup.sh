# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
# shellcheck shell=bash disable=SC2154,SC2016,SC2034 # source and triple are the caller's, output its; $(HOST_DIR) is make's
# Buildroot as the test run drives it, offline: sourced by check_buildroot.sh
# (the package alone) and check_firmware_image.sh (a whole image). Each
# needs source (the checkout) and triple set, and calls:
#
#   buildroot_unpack FOLDER [EXTERNAL]
#                              Buildroot's release archive (../shared/third-party
#                              beside the checkout, or $BUILDROOT_ARCHIVE)
#                              unpacked into a fresh FOLDER; sets folder,
#                              buildroot, output and external, the BR2_EXTERNAL
#                              tree (EXTERNAL, or the checkout's
#                              packaging/buildroot)
#   buildroot_toolchain        the external toolchain in FOLDER/toolchain
#   buildroot_overrides WLANSTAT-SOURCE [PACKAGE=BINARY...]...
#                              FOLDER/local.mk, the package override file:
#                              wlanstat from the folder WLANSTAT-SOURCE (none
#                              for "-": downloaded), host-pkgconf and each host
#                              PACKAGE named (a word "PACKAGE=BINARY BINARY...")
#                              as Debian's own binaries
#   buildroot_defconfig [SITE] the configuration lines both share: the
#                              processor, the toolchain, downloads from the
#                              folder SITE alone (default: one that does not
#                              exist, so any download fails)
#   make_buildroot OUTPUT ARGUMENT...
#                              make in Buildroot, output into OUTPUT, with
#                              the BR2_EXTERNAL tree

buildroot_unpack() {
  local release="buildroot-2026.02.3.tar.xz" archive
  archive=${BUILDROOT_ARCHIVE:-$source/../shared/third-party/$release}
  folder=$(realpath -m "$1")
  external=${2:-$source/packaging/buildroot}
  if [ ! -f "$archive" ]; then
    echo "no Buildroot archive at $archive: put Buildroot's release archive $release" \
      "in ../shared/third-party/ beside the checkout, or give its path as BUILDROOT_ARCHIVE" >&2
    exit 1
  fi
  rm -rf "$folder"
  mkdir -p "$folder"/{dl,empty-source,toolchain/bin}
  tar -xJf "$archive" -C "$folder"
  buildroot=$(find "$folder" -mindepth 1 -maxdepth 1 -type d -name 'buildroot-*')
  output=$folder/output
}

# The external toolchain: Debian's cross compiler with a copy of its C
# library laid out as an ordinary sysroot. Buildroot refuses a compiler
# configured with the sysroot "/" (a distribution's), and finds the sysroot
# where -print-file-name=libc.a points: the wrapper names the copy with
# --sysroot and -B, and reports it as its configured sysroot.
buildroot_toolchain() {
  local sysroot=$folder/toolchain/sysroot tool name
  mkdir -p "$sysroot/usr"
  cp -a "/usr/$triple/lib" "$sysroot/lib"
  cp -a "/usr/$triple/include" "$sysroot/usr/include"
  ln -s ../lib "$sysroot/usr/lib"
  # The C library's linker scripts name Debian's paths: bare names instead,
  # found on the library path wherever the sysroot is copied.
  grep -l '^GROUP' "$sysroot"/lib/*.so | xargs sed -i "s,/usr/$triple/lib/,,g"
  for tool in /usr/bin/"$triple"-*; do
    name=${tool##*/}
    case $name in
      "$triple"-gcc | "$triple"-g++ | "$triple"-cpp)
        cat >"$folder/toolchain/bin/$name" <<WRAPPER
#!/bin/sh
if [ "\$*" = "-v" ]; then
  $tool -v 2>&1 | sed 's, --with-sysroot=/ , --with-sysroot=$sysroot ,'
  exit 0
fi
exec $tool --sysroot=$sysroot -B$sysroot/lib/ "\$@"
WRAPPER
        chmod +x "$folder/toolchain/bin/$name"
        ;;
      # gcc's archiver and symbol tools by their plain names (busybox's
      # build asks for them), not their versioned ones.
      "$triple"-gcc-ar | "$triple"-gcc-nm | "$triple"-gcc-ranlib) ln -s "$(realpath "$tool")" "$folder/toolchain/bin/$name" ;;
      *-gcc-* | *-g++-* | *-cpp-*) ;;  # versioned names: not used
      *) ln -s "$tool" "$folder/toolchain/bin/$name" ;;
    esac
  done
}

# One host package of Buildroot's as Debian's binaries, linked into the host
# folder: PACKAGE BINARY...
debian_host_package() {
  local package=$1 variable binary
  shift
  variable=HOST_$(tr 'a-z-' 'A-Z_' <<<"$package")
  echo "${variable}_OVERRIDE_SRCDIR = $folder/empty-source"
  printf 'define %s_CONFIGURE_CMDS\n\t: Debian %s, nothing to configure\nendef\n' "$variable" "$package"
  printf 'define %s_BUILD_CMDS\n\t: Debian %s, nothing to build\nendef\n' "$variable" "$package"
  printf 'define %s_INSTALL_CMDS\n\tmkdir -p $(HOST_DIR)/bin\n' "$variable"
  for binary in "$@"; do printf '\tln -sf /usr/bin/%s $(HOST_DIR)/bin/%s\n' "$binary" "$binary"; done
  printf 'endef\n'
}

# The package override file: wlanstat from WLANSTAT-SOURCE (less its build
# folders) unless it is "-", and host-pkgconf, which every cmake-package
# depends on, as Debian's pkgconf behind Buildroot's own pkg-config wrapper;
# then each PACKAGE=BINARY... given.
buildroot_overrides() {  # WLANSTAT-SOURCE [PACKAGE=BINARY...]...
  local word wlanstat_source=$1
  shift
  {
    if [ "$wlanstat_source" != - ]; then
      echo "WLANSTAT_OVERRIDE_SRCDIR = $wlanstat_source"
      echo "WLANSTAT_OVERRIDE_SRCDIR_RSYNC_EXCLUSIONS = --exclude=/build/"
      echo
    fi
    debian_host_package pkgconf pkgconf
    for word in "$@"; do
      echo
      # shellcheck disable=SC2086 # the binaries, one a word
      debian_host_package "${word%%=*}" ${word#*=}
    done
  } >"$folder/local.mk"
}

buildroot_defconfig() {  # [SITE]
  cat <<DEFCONFIG
BR2_arm=y
BR2_cortex_a7=y
BR2_ARM_EABIHF=y
BR2_DL_DIR="$folder/dl"
BR2_PRIMARY_SITE="file://${1:-$folder/no-downloads}"
BR2_PRIMARY_SITE_ONLY=y
BR2_BACKUP_SITE=""
BR2_PACKAGE_OVERRIDE_FILE="$folder/local.mk"
BR2_JLEVEL=2
BR2_TOOLCHAIN_EXTERNAL=y
BR2_TOOLCHAIN_EXTERNAL_CUSTOM=y
BR2_TOOLCHAIN_EXTERNAL_PREINSTALLED=y
BR2_TOOLCHAIN_EXTERNAL_PATH="$folder/toolchain"
BR2_TOOLCHAIN_EXTERNAL_CUSTOM_PREFIX="$triple"
BR2_TOOLCHAIN_EXTERNAL_GCC_12=y
BR2_TOOLCHAIN_EXTERNAL_HEADERS_6_1=y
BR2_TOOLCHAIN_EXTERNAL_CUSTOM_GLIBC=y
# BR2_TOOLCHAIN_EXTERNAL_INET_RPC is not set
BR2_TOOLCHAIN_EXTERNAL_CXX=y
BR2_TOOLCHAIN_EXTERNAL_OPENMP=y
BR2_SSP_NONE=y
BR2_RELRO_NONE=y
BR2_FORTIFY_SOURCE_NONE=y
# BR2_PIC_PIE is not set
# BR2_TARGET_ROOTFS_TAR is not set
BR2_PACKAGE_WLANSTAT=y
DEFCONFIG
}

# Debian's tar serves, although older than the 1.35 Buildroot asks for (for
# the archives it makes of sources it fetches from version control): these
# builds make no archive, and only unpack the ones they are given. Set on the
# command line, as the toolchain packages take their dependencies before any
# override file is read; so are the emptied dependencies of the host
# packages given as Debian's (PACKAGE_DEPENDENCIES=).
make_buildroot() {  # OUTPUT ARGUMENT...
  make -C "$buildroot" O="$1" BR2_EXTERNAL="$external" TAR=tar BR2_TAR_HOST_DEPENDENCY= "${@:2}"
}
