#!/usr/bin/env bash
# make install, then the installed main program as an unprivileged user of its own, granted the
# capture capability, against the tester simulator on a veth pair: it must find the adapter by
# its description (KORVEX_ADAPTER from the user's environment is not taken), connect, and hold
# the capability effective only while it opens the adapter. Then the plugins that user could
# plant (through Qt's variables, its command line, or beside the programs) must never load.
# usage: install_run_test.sh BUILD_DIR EVIL_PLUGIN_DIR
set -euo pipefail
build=$1
evil_built=$2

skip() { echo "SKIP: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "installs, grants capabilities, adds a user and a veth pair: needs root"
for tool in setcap useradd userdel setpriv Xvfb ip; do
  command -v "$tool" > /dev/null || skip "$tool is not installed"
done

work=$(mktemp -d /tmp/korvex-install-test.XXXXXX)
chmod 755 "$work"
prefix=$work/opt
home=$work/home
user=kvxinst$$
host=kvxi$$h
peer=kvxi$$s
ns=kvxi$$
# The program runs in a network namespace of its own, which holds only the host end: other
# tests' pairs on this machine carry the same adapter description.
program_ns=kvxi$$p
sim_pid=
x_pid=
failures=0

# shellcheck source=sim/sim_link.sh
. "$(dirname "$0")/../../sim/sim_link.sh"
cleanup() {
  sim_link_stop "$host" "$ns"
  ip netns del "$program_ns" 2> /dev/null || true
  [ -n "$x_pid" ] && kill "$x_pid" 2> /dev/null && wait "$x_pid" 2> /dev/null
  userdel "$user" 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# -- the install --------------------------------------------------------------------------------
cmake --install "$build" --prefix "$prefix" > "$work/install.log" || { cat "$work/install.log"; exit 1; }
setcap cap_net_raw+ep "$prefix/bin/RavikAP"
[ -z "$(getcap "$prefix/bin/KorvexAP")" ] || fail "the launcher holds capabilities"
# Every installed folder and file is root's, and no one else may write to it.
if find "$prefix" \( ! -user root -o -perm /022 \) -print | grep -q .; then
  fail "installed files others may change: $(find "$prefix" \( ! -user root -o -perm /022 \) -print)"
fi
for file in "$prefix"/bin/* "$prefix"/lib/*.so; do
  [ -f "$file" ] || continue
  runpath=$(readelf -d "$file" | sed -n 's/.*R\(UN\)\?PATH.*\[\(.*\)\]/\2/p')
  [ "$runpath" = "$prefix/lib" ] || fail "$file has the run path '$runpath'"
done

# -- the user and their program folder (no code in it) ------------------------------------------
useradd --system --no-create-home --home-dir "$home" --shell /usr/sbin/nologin "$user"
mkdir -p "$home"
cp -r "$prefix/share/korvex/programdir/." "$home/"
chown -R "$user:$user" "$home"
if find "$home" -type f -perm /111 -print | grep -q .; then fail "the program folder holds programs"; fi

# -- the tester simulator and a display ---------------------------------------------------------
sim_link_start "$host" "$peer" "$ns" "$build/bin/korvex-sim" "$work/sim.log"
ip netns add "$program_ns"
ip link set dev "$host" netns "$program_ns"
ip netns exec "$program_ns" sysctl -q -w "net.ipv6.conf.$host.disable_ipv6=1" || true
ip -n "$program_ns" link set dev "$host" mtu 2100 alias "Korvex Ethernet Adapter" up
# The program looks for the adapter once: the link is up and the simulator listening first.
for _ in $(seq 100); do
  [ "$(ip netns exec "$program_ns" cat "/sys/class/net/$host/operstate" 2> /dev/null)" = up ] &&
    [ -s "$work/sim.log" ] && break
  sleep 0.1
done
sleep 0.5
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x900x24 3> "$work/display" 2> /dev/null &
x_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
display=:$(cat "$work/display")

# Starts the installed main program as the user from their program folder, with a clean
# environment plus the given NAME=value words and program arguments after "--".
start_as_user() {
  local vars=() args=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do vars+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  args=("$@")
  cd "$home"
  exec ip netns exec "$program_ns" setpriv --reuid="$user" --regid="$user" --clear-groups -- \
    env -i PATH=/usr/bin:/bin HOME="$home" DISPLAY="$display" LANG=C.UTF-8 "${vars[@]}" \
    "$prefix/bin/RavikAP" "${args[@]}"
}

# Runs it until it ends (at most about three minutes, for a loaded machine); sets $status and $caps: the capability lines of its
# status as last seen before it ended (after it had connected, shown its window and closed).
run_as_user() {
  local started=$SECONDS
  (start_as_user "$@") > "$work/out.txt" 2>&1 &
  local pid=$! seen
  caps=
  for _ in $(seq 1800); do
    seen=$(grep -E '^Cap(Prm|Eff)' "/proc/$pid/status" 2> /dev/null | tr '\t\n' '  ') || break
    [ -n "$seen" ] && caps=$seen
    sleep 0.1
  done
  if kill -0 "$pid" 2> /dev/null; then
    kill "$pid"
    status=timeout
  else
    wait "$pid" && status=0 || status=$?
  fi
  wait "$pid" 2> /dev/null || true
  took=$((SECONDS - started))
}

# -- connecting as the user ---------------------------------------------------------------------
connect_case() {
  local name=$1
  shift
  rm -f "$home/shot.png"
  run_as_user KORVEX_SCREENSHOT="$home/shot.png" "$@"
  # The shut-down ends the process through the device library, with status 1.
  if [ "$status" != 1 ] || [ ! -s "$home/shot.png" ]; then
    fail "$name: the program did not connect and close (status $status)"
    sed 's/^/    /' "$work/out.txt"
    tail -5 "$work/sim.log" | sed 's/^/    sim: /'
    return
  fi
  # CAP_NET_RAW is bit 13: permitted for the run, effective for nothing once connected.
  case "$caps" in
    *"CapPrm: 0000000000002000 "*"CapEff: 0000000000000000 "*) echo "ok: $name, ${took} s ($caps)" ;;
    *) fail "$name: capabilities after connecting: '$caps'" ;;
  esac
}
# The user's adapter setting names the loopback interface: not taken in secure mode.
connect_case "found by its description, KORVEX_ADAPTER ignored" KORVEX_ADAPTER=lo
# The administrator's setting names the adapter, whatever its description.
ip -n "$program_ns" link set dev "$host" alias "Some other adapter"
printf 'KORVEX_ADAPTER=%s\r\n' "$host" > "$prefix/etc/korvex/settings.cfg"
chmod 644 "$prefix/etc/korvex/settings.cfg"
connect_case "named by the administrator's setting" KORVEX_ADAPTER=lo
rm "$prefix/etc/korvex/settings.cfg"
ip -n "$program_ns" link set dev "$host" alias "Korvex Ethernet Adapter"

# -- plugins the user plants ----------------------------------------------------------------------
evil=$home/evil
cp -r "$evil_built" "$evil"
chown -R "$user:$user" "$evil"
marker=$home/marker
# Name, then the words for start_as_user.
plugin_case() {
  local name=$1
  shift
  rm -f "$marker"
  run_as_user KORVEX_EVIL_MARKER="$marker" KORVEX_SCREENSHOT="$home/shot.png" "$@"
  if [ -e "$marker" ]; then
    fail "$name: the user's plugin ran inside the program"
  else
    echo "ok: $name (status $status, ${took} s)"
  fi
}
plugin_case "QT_PLUGIN_PATH with QT_STYLE_OVERRIDE" QT_PLUGIN_PATH="$evil" QT_STYLE_OVERRIDE=evilstyle
plugin_case "QT_PLUGIN_PATH alone" QT_PLUGIN_PATH="$evil"
plugin_case "QT_QPA_PLATFORM_PLUGIN_PATH with QT_QPA_PLATFORM" \
  QT_QPA_PLATFORM_PLUGIN_PATH="$evil/platforms" QT_QPA_PLATFORM=evilqpa
plugin_case "-platformpluginpath and -platform" -- -platformpluginpath "$evil/platforms" -platform evilqpa
[ "$status" = 2 ] && grep -q "refused" "$work/out.txt" || fail "the platform options were not refused"
plugin_case "-style with QT_PLUGIN_PATH" QT_PLUGIN_PATH="$evil" -- -style evilstyle
[ "$status" = 2 ] || fail "the style option was not refused"
# Beside the programs only root can put anything; even so the program takes plugins only from
# the toolkit's own folder.
if setpriv --reuid="$user" --regid="$user" --clear-groups -- mkdir "$prefix/bin/imageformats" 2> /dev/null; then
  fail "the user can write beside the installed programs"
fi
cp -r "$evil/platforms" "$evil/styles" "$prefix/bin/"
plugin_case "plugins beside the installed program" QT_STYLE_OVERRIDE=evilstyle
rm -rf "$prefix/bin/platforms" "$prefix/bin/styles"

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }
echo "all cases passed"
