// puppeteer-core from the tests' own node_modules, for scripts outside tests/web.
export { default } from 'puppeteer-core';
