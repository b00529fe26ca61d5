#!/usr/bin/env bash
# Closing the window while a request waits ends the program at once, with status 0 and nothing
# left behind (under the sanitizers: no leak): the signed-in student's start-up renews the stored
# sign-in at a college service that takes the connection and never answers, and the window is
# closed while that request waits.
# Usage: journey_close_while_waiting.sh <bin directory> <output directory>
source "$(dirname "$0")/lib.sh"
journey_start "$1" "$2" --no-media
store_signed_in_student

# A listener that reads what it is sent, writes down each request line, and answers nothing.
silent_port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 - "$silent_port" >"$out/silent.log" 2>&1 <<'PY' &
import socket, sys, threading
server = socket.create_server(("127.0.0.1", int(sys.argv[1])))
print("listening", flush=True)
def read(connection):
    seen = b""
    while chunk := connection.recv(65536):
        seen += chunk
        while b"\r\n" in seen:
            line, seen = seen.split(b"\r\n", 1)
            if line.startswith((b"GET ", b"POST ")):
                print("request", line.decode(errors="replace").split(" ")[1], flush=True)
held = []
while True:
    connection, _ = server.accept()
    held.append(connection)
    threading.Thread(target=read, args=(connection,), daemon=True).start()
PY
journey_pids+=($!)
wait_lines "$out/silent.log" 20 1 "^listening" || fail "the silent service did not start"
settings="$out/home/.config/tarvocollegewindows/settings.json"
python3 - "$settings" "$silent_port" <<'PY'
import json, sys
path, port = sys.argv[1], sys.argv[2]
with open(path) as f:
    settings = json.load(f)
settings["service"]["baseUrl"] = f"http://127.0.0.1:{port}/college/api"
with open(path, "w") as f:
    json.dump(settings, f, ensure_ascii=False)
PY

# The close must come while the renewal waits, within its receive time-out (3 s): a machine too
# loaded for that is given another try.
for attempt in 1 2 3; do
  start_client
  wait_lines "$out/silent.log" 30 "$attempt" "^request /college/api/auth/refresh" ||
    fail "the start-up did not renew the sign-in"
  began=$(date +%s%N)
  close_client
  took_ms=$(( ($(date +%s%N) - began) / 1000000 ))
  grep -q "^WinTabsPage Lifecycle.dispose" "$out/client.log" || fail "the shell was not closed"
  grep -q "auth/refresh: receive time-out" "$out/client.log" || break
  echo "note: try $attempt closed the window only after the renewal had timed out"
  [ "$attempt" -lt 3 ] || fail "the window was never closed while the renewal waited"
done
echo "journey: the window closed the program in $took_ms ms while the sign-in's renewal waited"
