// A small static server for the site: `scripts/play --web` serves it to browsers, the browser tests
// serve it to Chromium. Files are sent as they are on disk; nothing outside the site folder is.
// Usage: node serve.js <site folder> [--host H] [--port N]
"use strict";

const fs = require("fs");
const http = require("http");
const path = require("path");

const kTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
  ".json": "application/json",
};

// Starts serving root on host:port (0 picks a free port); resolves to the running server.
function serveSite(root, { host = "127.0.0.1", port = 0 } = {}) {
  const base = path.resolve(root);
  const server = http.createServer((request, response) => {
    if (request.method !== "GET" && request.method !== "HEAD") {
      response.writeHead(405).end();
      return;
    }
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, "http://site").pathname);
    } catch (e) {
      response.writeHead(400).end();
      return;
    }
    if (name.endsWith("/")) name += "index.html";
    const file = path.join(base, path.normalize(name));
    if (!file.startsWith(base + path.sep)) {
      response.writeHead(404).end();
      return;
    }
    fs.readFile(file, (error, bytes) => {
      if (error) {
        response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
        return;
      }
      // The service worker keeps the offline copy; the browser's own cache would only hide new builds.
      response.writeHead(200, {
        "Content-Type": kTypes[path.extname(file)] || "application/octet-stream",
        "Content-Length": bytes.length,
        "Cache-Control": "no-cache",
      });
      response.end(request.method === "HEAD" ? undefined : bytes);
    });
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, host, () => resolve(server));
  });
}

module.exports = { serveSite };

if (require.main === module) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => {
    const at = args.lastIndexOf(name);
    return at >= 0 && at + 1 < args.length ? args[at + 1] : fallback;
  };
  const root = args[0];
  const host = option("--host", "127.0.0.1");
  const port = Number(option("--port", "8080"));
  if (!root || !fs.existsSync(path.join(root, "index.html")) || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error("usage: node serve.js <site folder with index.html> [--host H] [--port N]");
    process.exit(2);
  }
  serveSite(root, { host, port }).then(
    (server) => {
      const shown = host === "0.0.0.0" || host === "::" ? "<this machine's address>" : host;
      const url = `http://${shown.includes(":") ? `[${shown}]` : shown}:${server.address().port}/`;
      console.log(`Serving the game at ${url} (Ctrl+C stops)`);
    },
    (error) => {
      console.error(`serve: cannot listen on ${host}:${port}: ${error.message}`);
      process.exit(1);
    });
}
