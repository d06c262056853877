// The served page's offline copy: on install every file of the page goes into
// one cache named after the build (the assembler writes the list below, whose
// names carry their content's hash), and every request of the page is
// answered from that cache first. A new build is a new list, so the browser
// installs this worker again, and the old build's cache is removed once the
// new one is in charge.
'use strict';
const PageFiles = /*@PAGE_FILES@*/[];
const CacheName = 'quellor-' + /*@BUILD@*/'';

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CacheName).then((cache) => cache.addAll(PageFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('quellor-') && name !== CacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page's address with a design in its fragment is still the page.
  const isPage = request.mode === 'navigate';
  event.respondWith(caches.open(CacheName).then(async (cache) => {
    const kept = await cache.match(isPage ? './' : request, { ignoreSearch: isPage });
    return kept || fetch(request);
  }));
});
