# Sourced by the scripts that run the simulator behind a veth pair (make run, the install test).
# sim_link_start HOST PEER NAMESPACE SIMULATOR LOG: the pair, its far end in a network namespace
# of its own with the simulator on it; the host end carries the tester adapter's alias. Sets
# sim_pid. sim_link_stop undoes it.
sim_link_start() {
  local host=$1 peer=$2 ns=$3 simulator=$4 log=$5
  ip netns add "$ns"
  ip link add "$host" type veth peer name "$peer" netns "$ns"
  sysctl -q -w "net.ipv6.conf.$host.disable_ipv6=1" || true
  ip netns exec "$ns" sysctl -q -w "net.ipv6.conf.$peer.disable_ipv6=1" || true
  ip link set dev "$host" mtu 2100 alias "Korvex Ethernet Adapter" up
  ip -n "$ns" link set dev "$peer" mtu 2100 up
  ip netns exec "$ns" "$simulator" --interface "$peer" --log "$log" &
  sim_pid=$!
}

sim_link_stop() {
  local host=$1 ns=$2
  [ -n "${sim_pid:-}" ] && kill "$sim_pid" 2> /dev/null && wait "$sim_pid" 2> /dev/null
  ip link del "$host" 2> /dev/null || true
  ip netns del "$ns" 2> /dev/null || true
}
