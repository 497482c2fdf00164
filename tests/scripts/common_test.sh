#!/usr/bin/env bash
# Checks how need() of scripts/common.sh installs what is missing, for a user with no sudo, with a sudo that asks a
# password (on a terminal or not) and with one that doesn't, for root, and for root under sudo. It runs in a clone that
# holds only the scripts, with stand-ins for sudo, dpkg-query and apt-get that note how they were called. They and a few
# plain commands are all there is on the PATH, so nothing is installed.
set -euo pipefail
source_dir=$(realpath "$(dirname "$0")/../..")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/clone/scripts" "$work/bin" "$work/sudo" "$work/state"
cp "$source_dir/scripts/common.sh" "$work/clone/scripts/"
cat >"$work/clone/scripts/try" <<'EOF'
#!/usr/bin/env bash
source "$(dirname "$0")/common.sh"
need "$@"
echo "went on"
EOF
for command in bash cat dirname env grep mktemp nproc realpath rm stat touch true; do
  ln -s "$(type -P "$command")" "$work/bin/"
done

# The packages that the stand-in apt-get installed are those that the stand-in dpkg-query finds.
cat >"$work/bin/dpkg-query" <<'EOF'
#!/usr/bin/env bash
grep -qx -- "${*: -1}" "$STATE/installed" && echo -n installed
EOF
cat >"$work/bin/apt-get" <<'EOF'
#!/usr/bin/env bash
echo "apt-get $*" >>"$STATE/calls"
echo "Reading package lists..."
echo "debconf: delaying package configuration, since apt-utils is not installed" >&2
((EUID == 0)) || [[ -v SUDO_USER ]] || { echo "E: Could not open lock file (13: Permission denied)" >&2 && exit 100; }
[[ $2 == install ]] || exit 0
for package in "${@:3}"; do
  [[ $package != broken ]] || { echo "E: Unable to locate package broken" >&2 && exit 100; }
  [[ $package == -* ]] || echo "$package" >>"$STATE/installed"
done
EOF
# With $password set, it asks once on the terminal, as sudo does, and takes any answer. Handing the script to another
# user (-u) is only noted.
cat >"$work/sudo/sudo" <<'EOF'
#!/usr/bin/env bash
echo "sudo $*" >>"$STATE/calls"
[[ $1 != -u ]] || exit 0
if [[ -v password && ! -e $STATE/ticket ]]; then
  [[ $1 != -n ]] || { echo "sudo: a password is required" >&2 && exit 1; }
  { echo "[sudo] password for tester:" >/dev/tty; } 2>/dev/null ||
    { echo "sudo: a terminal is required to read the password" >&2 && exit 1; }
  touch "$STATE/ticket"
fi
[[ $1 != -n ]] || shift
SUDO_USER=tester exec "$@"
EOF
chmod +x "$work/clone/scripts/try" "$work/bin/dpkg-query" "$work/bin/apt-get" "$work/sudo/sudo"

# run WHO SUDO TERMINAL PACKAGE...: runs the clone's scripts/try with the packages, with the stand-ins' notes emptied
# but for the packages in $installed. WHO is user, root, or root:NAME for root called through sudo by NAME. SUDO is
# none, free or asks. TERMINAL is yes or no. Sets $status, $output (both streams) and $calls.
run() {
  local who=$1 sudo=$2 terminal=$3 command=() path=$work/bin
  rm -f "$work"/state/*
  printf '%s\n' ${installed:-} >"$work/state/installed"
  touch "$work/state/calls"
  case $who in
    user) command=(unshare --user) ;;
    root*) ((EUID == 0)) || command=(unshare --user --map-root-user) ;;
  esac
  [[ $sudo == none ]] || path=$work/sudo:$path
  command+=(env -i PATH="$path" STATE="$work/state" CMAKE_BUILD_PARALLEL_LEVEL=3)
  [[ $sudo != asks ]] || command+=(password=)
  [[ $who != root:* ]] || command+=(SUDO_USER="${who#root:}")
  command+=("$work/clone/scripts/try" "${@:4}")
  if [[ $terminal == yes ]]; then
    output=$(SHELL=$(command -v bash) script -qec "${command[*]@Q}" /dev/null </dev/null) && status=0 || status=$?
    output=${output//$'\r'/}
  else
    output=$(setsid -w "${command[@]}" 2>&1) && status=0 || status=$?
  fi
  output=${output//$work/WORK}
  calls=$(cat "$work/state/calls")
  calls=${calls//$work/WORK}
}

failed=0
# check NAME STATUS OUTPUT CALLS: compares the last run with these.
check() {
  local want got
  want=$(printf 'status %s\n%s\n-- calls:\n%s' "$2" "$3" "$4")
  got=$(printf 'status %s\n%s\n-- calls:\n%s' "$status" "$output" "$calls")
  if [[ $got == "$want" ]]; then
    echo "ok: $1"
  else
    echo "FAILED: $1"
    diff <(echo "$want") <(echo "$got") | sed 's/^/  /' || true
    failed=1
  fi
}

installed="pkg-a"
run user none no pkg-a
check "a user with what is needed goes on, and asks no one" 0 "went on" ""
installed=

root_install="apt-get -q update
apt-get -q install -y --no-install-recommends pkg-a pkg-b"
sudo_install="sudo -n true
sudo env DEBIAN_FRONTEND=noninteractive apt-get -q update
apt-get -q update
sudo env DEBIAN_FRONTEND=noninteractive apt-get -q install -y --no-install-recommends pkg-a pkg-b
apt-get -q install -y --no-install-recommends pkg-a pkg-b"

for terminal in no yes; do
  run user none $terminal pkg-a pkg-b
  check "a user without sudo is told what to run as root (terminal: $terminal)" 1 "Missing Debian packages: pkg-a pkg-b
Installing them needs root. Run this as root, then run WORK/clone/scripts/try again:
  apt-get update && apt-get install -y --no-install-recommends pkg-a pkg-b" ""

  run user free $terminal pkg-a pkg-b
  check "a sudo without a password installs, quietly (terminal: $terminal)" 0 "Installing pkg-a pkg-b
went on" "$sudo_install"
done

run user asks yes pkg-a pkg-b
check "a sudo that asks a password asks it on the terminal, once" 0 "Installing pkg-a pkg-b
[sudo] password for tester:
went on" "$sudo_install"

run user asks no pkg-a pkg-b
check "a sudo that asks a password, with no terminal, is told what to run through sudo" 1 "Missing Debian packages: \
pkg-a pkg-b
Installing them needs sudo's password, and there is no terminal to ask for it. Run this, then run \
WORK/clone/scripts/try again:
  sudo apt-get update && sudo apt-get install -y --no-install-recommends pkg-a pkg-b" "sudo -n true"

installed="pkg-c"
run root none no pkg-a pkg-c pkg-b
check "root installs only what is missing, quietly" 0 "Installing pkg-a pkg-b
went on" "$root_install"
installed=

run root free no pkg-a broken
check "a failed install shows apt's output, and stops" 1 "Installing pkg-a broken
Reading package lists...
debconf: delaying package configuration, since apt-utils is not installed
Reading package lists...
debconf: delaying package configuration, since apt-utils is not installed
E: Unable to locate package broken" "apt-get -q update
apt-get -q install -y --no-install-recommends pkg-a broken"

# Under sudo, a clone of root's (as after sudo -s in root's home) is built in as root, and so is any when root itself
# called sudo.
for caller in nobody root; do
  run root:$caller free no pkg-a pkg-b
  check "under sudo by $caller, root builds in a clone of root's" 0 "Installing pkg-a pkg-b
went on" "$root_install"
done

# Only root can give the clone to another user.
if ((EUID == 0)); then
  chown nobody "$work/clone"
  run root:nobody free no pkg-a pkg-b
  check "under sudo, root installs, then the script starts again as its caller, who owns the clone" 0 \
    "Installing pkg-a pkg-b" "$root_install
sudo -u nobody -- env CMAKE_BUILD_PARALLEL_LEVEL=3 WORK/clone/scripts/try pkg-a pkg-b"
  chown root "$work/clone"
else
  echo "skipped, as it needs root: under sudo, the script goes on as its caller"
fi
exit "$failed"
