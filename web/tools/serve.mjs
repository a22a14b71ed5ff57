// Serves the built page from a folder on a local port, with the types a browser needs for
// WebAssembly and the preloaded data. Prints the addresses to open, then runs until stopped.
// usage: node serve.mjs FOLDER [PORT] [HOST]   (HOST 0.0.0.0 lets a phone on the same network in)
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { networkInterfaces } from "node:os";
import { extname, join, normalize, resolve, sep } from "node:path";

const root = resolve(process.argv[2] || ".");
const port = Number(process.argv[3] || 8080);
const host = process.argv[4] || "127.0.0.1";
const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".png": "image/png", ".json": "application/json",
};

const server = createServer(async (request, response) => {
  try {
    const path = decodeURIComponent(new URL(request.url, "http://local").pathname);
    let file = normalize(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) throw Object.assign(new Error(), { code: "EACCES" });
    if ((await stat(file)).isDirectory()) file = join(file, "index.html");
    const body = await readFile(file);
    response.writeHead(200, { "Content-Type": types[extname(file)] || "application/octet-stream",
                              "Cache-Control": "no-cache" });
    response.end(body);
  } catch (error) {
    response.writeHead(error.code === "EACCES" ? 403 : 404, { "Content-Type": "text/plain" });
    response.end(error.code === "EACCES" ? "forbidden\n" : "not found\n");
  }
});

server.listen(port, host, () => {
  const actual = server.address().port;
  console.log(`Astrolabe is served from ${root}`);
  console.log(`  on this computer: http://127.0.0.1:${actual}/`);
  if (host === "0.0.0.0") {
    for (const list of Object.values(networkInterfaces()))
      for (const a of list || [])
        if (a.family === "IPv4" && !a.internal) console.log(`  on a phone on the same network: http://${a.address}:${actual}/`);
  }
  if (process.send) process.send({ port: actual });
});
