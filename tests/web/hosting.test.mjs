// The hosting README of the built page, made as the release makes the web
// zip's (web/hosting_readme.sh): its nginx example loads in Debian's nginx
// and answers each file with its headers (tests/release/hosting.sh, which the
// release test runs on the zip itself).
import { execFile } from 'node:child_process';
import { cp, mkdtemp, readFile, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { it } from 'node:test';
import { promisify } from 'node:util';
import { dist, project } from './browser.mjs';

it("the hosting README's nginx example, in nginx, on the built page", async () => {
  const folder = await mkdtemp(path.join(os.tmpdir(), 'rasterlot-hosting-'));
  try {
    const app = path.join(folder, 'app');
    await cp(dist, app, { recursive: true });
    const version = (await readFile(path.join(project, 'CMakeLists.txt'), 'utf8')).match(/^\s*VERSION ([0-9.]+)/m)[1];
    const run = promisify(execFile);
    await run(path.join(project, 'web', 'hosting_readme.sh'), [app, version]);
    await run(path.join(project, 'tests', 'release', 'hosting.sh'), [app]);
  } finally {
    await rm(folder, { recursive: true, force: true });
  }
});
