#!/usr/bin/env bash
# The web app's hosting README as a host takes it: its nginx example, cut
# from the README.md the zip holds, loads in Debian's nginx (nginx -t) and,
# serving the app's folder, answers each kind of file with the headers its
# updates rest on: the page, the service worker and the manifest asked for
# afresh at every start (no-cache), every hashed file kept for good, each in
# its type, with the page's policy and nosniff.
# Runs as any user: nginx's prefix, pid, logs and temporary folders are in a
# scratch folder, and it listens on a socket there.
# Usage: tests/release/hosting.sh WEB_ZIP|FOLDER
#   FOLDER: the app's folder with its README.md, as the zip unpacks.
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/lib/session.sh"
[[ $# -eq 1 ]] || fail "usage: tests/release/hosting.sh WEB_ZIP|FOLDER"
need_tool nginx nginx
need_tool curl curl
if [[ -d $1 ]]; then
    app=$(cd "$1" && pwd)
else
    mkdir "$scratch/zip"
    (cd "$scratch/zip" && cmake -E tar xf "$(realpath "$1")") || fail "$1 does not unpack"
    app=$(find "$scratch/zip" -mindepth 1 -maxdepth 1 -type d)
fi
[[ -f $app/README.md && -f $app/index.html ]] || fail "no README.md and index.html in $1"

# The indented block after "For nginx", as it stands.
snippet=$(awk '/^For nginx/ { found = 1; next }
    found && /^    / { inside = 1; print substr($0, 5); next }
    found && inside && /^$/ { print; next }
    inside { exit }' "$app/README.md")
[[ -n $snippet ]] || fail "README.md holds no nginx example"

prefix=$scratch/nginx
mkdir -p "$prefix"
cat >"$prefix/nginx.conf" <<CONF
daemon off;
master_process off;
pid $prefix/nginx.pid;
error_log $prefix/error.log;
events {}
http {
    include /etc/nginx/mime.types;
    default_type application/octet-stream;
    access_log off;
    client_body_temp_path $prefix/body;
    proxy_temp_path $prefix/proxy;
    fastcgi_temp_path $prefix/fastcgi;
    uwsgi_temp_path $prefix/uwsgi;
    scgi_temp_path $prefix/scgi;
    server {
        listen unix:$prefix/socket;
        root $app;
$snippet
    }
}
CONF
nginx=(nginx -p "$prefix" -e "$prefix/error.log" -c "$prefix/nginx.conf")
"${nginx[@]}" -t -q 2>"$prefix/test.log" || {
    cat "$prefix/test.log" "$prefix/error.log" >&2
    fail "nginx -t refuses the README's example"
}
echo "nginx -t takes the README's example ($(nginx -v 2>&1))"

"${nginx[@]}" 2>>"$prefix/error.log" &
server=$!
for _ in $(seq 1 500); do
    curl -s -o /dev/null --unix-socket "$prefix/socket" http://localhost/ && break
    kill -0 "$server" 2>/dev/null || { cat "$prefix/error.log" >&2; fail "nginx ended"; }
    sleep 0.01
done

csp=$(sed -n 's/.*<meta http-equiv="Content-Security-Policy" content="\([^"]*\)".*/\1/p' "$app/index.html")
hashed() { (cd "$app" && find . -maxdepth 1 -name "$1.????????????.$2" -printf '/%P\n'); }
fresh='no-cache' kept='public, max-age=31536000, immutable'
cases=(
    "/|text/html|$fresh"
    "/index.html|text/html|$fresh"
    "/sw.js|text/javascript|$fresh"
    "/manifest.webmanifest|application/manifest+json|$fresh"
    "$(hashed app mjs)|text/javascript|$kept"
    "$(hashed core wasm)|application/wasm|$kept"
    "$(hashed icon-192 png)|image/png|$kept"
    "$(hashed picture jpg)|image/jpeg|$kept"
)
for case in "${cases[@]}"; do
    IFS='|' read -r file type caching <<<"$case"
    [[ -n $file && $file != *$'\n'* ]] || fail "the folder lacks a file of: $case"
    headers=$(curl -s -D - -o /dev/null --unix-socket "$prefix/socket" "http://localhost$file" | tr -d '\r')
    got=$(printf '%s\n' "$headers" | sed -n '1s/^HTTP\/[0-9.]* //p
        s/^content-type: //Ip; s/^cache-control: //Ip; s/^x-content-type-options: //Ip
        s/^content-security-policy: //Ip')
    expected=$(printf '%s\n' "200 OK" "$type" "$caching" "$csp; frame-ancestors 'none'" nosniff)
    diff <(sort <<<"$expected") <(sort <<<"$got") >/dev/null || {
        printf '%s\n' "$headers" >&2
        fail "nginx answers $file otherwise than: $type, $caching, the policy, nosniff"
    }
done
echo "nginx answers the page, its worker, its manifest and its hashed files with their headers"
