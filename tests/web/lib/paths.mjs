// What the build hands the tests.
import path from 'node:path';
import { pathToFileURL } from 'node:url';

function required(name) {
  const v = process.env[name];
  if (!v) throw new Error(`${name} is not set (ctest in the web build sets it)`);
  return v;
}

export const pageUrl = () => pathToFileURL(path.resolve(required('SF_PAGE'))).href;
export const faultPageUrl = () => pathToFileURL(path.resolve(required('SF_FAULT_PAGE'))).href;
export const siteFolder = () => path.resolve(required('SF_SITE'));
