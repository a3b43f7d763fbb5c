# Which library headers (standard library, toolkit, GoogleTest) the header
# checks read from a precompiled file instead of parsing them again for each
# header: most of a header's parse is those, the same few for many headers.
#
# Input: "<header>\t<flags>" per header (the header from the source folder,
# the flags the parser's command line).
# Variables: root (the source folder), out (where the precompiled sets' own
# headers go), sysdirs (the parser's own include folders, space-separated),
# min_users (the fewest headers a set is made for).
# Output: "<header>\t<flags>\t<set's header or empty>" per header, then
# "set\t<set's header>\t<flags>" per set.
#
# A set serves a header only when the header includes every library header
# of it itself (directly or through our headers), outside any #if, with the
# same flags: the parse then sees what it would have seen, with the library
# headers read first. A header that uses a library header it does not
# include still fails; so does one that lacks one of ours.
# Reading is deliberately short of the preprocessor: an include under #if,
# an #include_next or a macro include is not followed, so a set can only
# hold less than the header reaches, never more.

function normal(p,    n, part, i, outp, k, stack) {
  n = split(p, part, "/"); k = 0
  for (i = 1; i <= n; i++) {
    if (part[i] == "" || part[i] == ".") continue
    if (part[i] == "..") { if (k > 0) k--; continue }
    stack[++k] = part[i]
  }
  outp = ""
  for (i = 1; i <= k; i++) outp = outp "/" stack[i]
  return outp
}

function exists(p,    line, r) {
  if (p in known) return known[p]
  r = (getline line < p)
  close(p)
  known[p] = (r >= 0)
  return known[p]
}

function dirname(p) { sub(/\/[^\/]*$/, "", p); return p }

# The unconditional includes of a file, read once: "q<name>" or "a<name>"
# separated by \034; its size in bytes. An include guard around the whole
# file (its first #ifndef, then the #define of that name) is no condition.
function read_file(f,    line, depth, list, d, guard, directive, name, size, incomment, i, j, rest) {
  if (f in includes) return
  depth = 0; list = ""; guard = ""; directive = 0; size = 0
  incomment = 0
  while ((getline line < f) > 0) {
    size += length(line) + 1
    # Block comments are left out (a "/*" taken for one, in a string, only
    # hides includes).
    if (incomment) {
      if (!(i = index(line, "*/"))) continue
      line = substr(line, i + 2); incomment = 0
    }
    while (i = index(line, "/*")) {
      rest = substr(line, i + 2)
      if (!(j = index(rest, "*/"))) { line = substr(line, 1, i - 1); incomment = 1; break }
      line = substr(line, 1, i - 1) " " substr(rest, j + 2)
    }
    if (line !~ /^[ \t]*#/) continue
    d = line; sub(/^[ \t]*#[ \t]*/, "", d)
    if (d ~ /^pragma[ \t]/) continue
    directive++
    if (directive == 2 && guard != "" && d ~ /^define[ \t]/) {
      name = d; sub(/^define[ \t]+/, "", name); sub(/[ \t(].*$/, "", name)
      if (name == guard) { depth--; continue }
    }
    if (d ~ /^if/) {
      if (directive == 1 && d ~ /^ifndef[ \t]/) { guard = d; sub(/^ifndef[ \t]+/, "", guard); sub(/[ \t].*$/, "", guard) }
      depth++
      continue
    }
    if (d ~ /^endif/) { if (depth > 0) depth--; continue }
    if (depth > 0) continue
    if (d ~ /^include[ \t]*"/) { name = d; sub(/^include[ \t]*"/, "", name); sub(/".*$/, "", name); list = list "\034q" name }
    else if (d ~ /^include[ \t]*</) { name = d; sub(/^include[ \t]*</, "", name); sub(/>.*$/, "", name); list = list "\034a" name }
  }
  close(f)
  includes[f] = substr(list, 2)
  bytes[f] = size
}

# The file an include names, by the search order k; "" if none.
function resolve(k, kind, name, from,    i, p, key, r) {
  if (kind == "q" && substr(name, 1, 1) != "/") key = k SUBSEP name SUBSEP dirname(from)
  else key = k SUBSEP name
  if (key in resolved) return resolved[key]
  r = ""
  if (substr(name, 1, 1) == "/") { if (exists(name)) r = normal(name) }
  else {
    if (kind == "q") { p = path_in(dirname(from), name); if (exists(p)) r = p }
    for (i = 1; r == "" && i <= ndirs[k]; i++) { p = path_in(dir[k, i], name); if (exists(p)) r = p }
  }
  resolved[key] = r
  return r
}

function path_in(d, name) { return name ~ /(^|\/)\.\.?\// ? normal(d "/" name) : d "/" name }

function ours(f) { return index(f, root "/") == 1 && index(f, build "/") != 1 }

# Every library file a library file reaches (itself included), by search
# order k: "reach[k, entry, file]", the list in files[k, entry].
function reach_from(k, entry,    stack, top, f, n, inc, i, r) {
  if ((k, entry) in files) return
  top = 0; stack[++top] = entry; files[k, entry] = ""
  while (top > 0) {
    f = stack[top--]
    if ((k, entry, f) in reach) continue
    reach[k, entry, f] = 1
    read_file(f)
    files[k, entry] = files[k, entry] " " f
    if (includes[f] == "") continue
    n = split(includes[f], inc, "\034")
    for (i = 1; i <= n; i++) {
      r = resolve(k, substr(inc[i], 1, 1), substr(inc[i], 2), f)
      if (r != "" && !((k, entry, r) in reach)) stack[++top] = r
    }
  }
}

# The library files a header includes itself, through our headers:
# entries[h] (\034-separated) and their spelling.
function header_entries(h, k,    stack, top, f, n, inc, i, r, seen, list, kind, name) {
  top = 0; stack[++top] = (substr(h, 1, 1) == "/" ? h : root "/" h); list = ""
  while (top > 0) {
    f = stack[top--]
    if (f in seen) continue
    seen[f] = 1
    read_file(f)
    if (includes[f] == "") continue
    n = split(includes[f], inc, "\034")
    for (i = 1; i <= n; i++) {
      kind = substr(inc[i], 1, 1); name = substr(inc[i], 2)
      r = resolve(k, kind, name, f)
      if (r == "") continue
      if (ours(r)) { if (!(r in seen)) stack[++top] = r; continue }
      if ((h, r) in direct) continue
      direct[h, r] = 1
      list = list "\034" r
      # Spelled as found by the search order, so that the set reads it as
      # the header does (a system header stays one).
      if (!((k, r) in spelling)) spelling[k, r] = (kind == "a" || resolve(k, "a", name, "") == r) ? "<" name ">" : "\"" r "\""
    }
  }
  entries[h] = substr(list, 2)
}

BEGIN {
  FS = "\t"
  nsys = split(sysdirs, sys, " ")
  if (min_users == "") min_users = 3
}
{
  h = $1; fl = $2
  # Headers whose flags differ only in the macro that marks a shared
  # library's own sources (CMake's <target>_EXPORTS, which no library header
  # reads) share sets: a set made without the macro serves them all, and
  # each header's parse still defines its own.
  key = fl
  gsub(/ -D[A-Za-z0-9_]+_EXPORTS/, "", key)
  if (!(key in gid)) {
    gid[key] = ++ng; gflags[ng] = key
    # The search order: -I, then -isystem, then the parser's own folders;
    # groups with the same order share what is read through it.
    n = split(fl, tok, " "); nq = 0; ns = 0
    for (i = 1; i <= n; i++) {
      if (tok[i] == "-I" || tok[i] == "-isystem") { w = tok[i]; d = tok[++i] }
      else if (tok[i] ~ /^-I./) { w = "-I"; d = substr(tok[i], 3) }
      else if (tok[i] ~ /^-isystem./) { w = "-isystem"; d = substr(tok[i], 9) }
      else continue
      if (w == "-I") quote_dirs[++nq] = normal(d); else sys_dirs[++ns] = normal(d)
    }
    order = ""
    for (i = 1; i <= nq; i++) order = order " " quote_dirs[i]
    for (i = 1; i <= ns; i++) order = order " " sys_dirs[i]
    for (i = 1; i <= nsys; i++) order = order " " normal(sys[i])
    if (!(order in korder)) {
      korder[order] = ++nk
      ndirs[nk] = split(substr(order, 2), parts, " ")
      for (i = 1; i <= ndirs[nk]; i++) dir[nk, i] = parts[i]
    }
    gk[ng] = korder[order]
  }
  g = gid[key]
  nh++; hpath[nh] = h; hg[nh] = g; hflags[nh] = fl
  members[g] = members[g] " " nh
}
END {
  for (g = 1; g <= ng; g++) plan_group(g)
  for (i = 1; i <= nh; i++) print hpath[i] "\t" hflags[i] "\t" uses[i]
  for (s = 1; s <= nsets; s++) print "set\t" set_header[s] "\t" gflags[set_group[s]]
}

# covers(i, e): header i reaches library file e (itself or through another).
function covers(i, e,    n, list, j, k) {
  if ((i, e) in cov) return cov[i, e]
  k = gk[hg[i]]; cov[i, e] = 0
  n = split(entries[hpath[i]], list, "\034")
  for (j = 1; j <= n; j++) {
    reach_from(k, list[j])
    if ((k, list[j], e) in reach) { cov[i, e] = 1; break }
  }
  return cov[i, e]
}

# Sets for one group, as a tree of sets each holding its parent's and more
# (each made whole: clang 14 loses macros in a set made on top of another):
# from a set (at first the empty one), the extension that saves most (its
# bytes parsed once instead of once per header that includes it, less about
# one and a half parses to make the set), grown one library header at a
# time, made for the headers that include it and extended again for them;
# then the next extension for the headers left.
function plan_group(g,    n, list, i, all) {
  n = split(members[g], list, " ")
  all = ""
  for (i = 1; i <= n; i++) { header_entries(hpath[list[i]], gk[g]); all = all " " list[i] }
  extend(g, 0, all)
}

# extend(g, parent, users): sets on top of set parent (0: none) for the
# headers users (indices, space-separated).
function extend(g, parent, userlist,    k, n, list, i, j, m, left, cand, ncand, iscand, fl, e, best, bestw, bestscore, score, users, nusers, w, try_w, nf, sf, added, chosen, nchosen, s, text, sub_users) {
  k = gk[g]
  n = split(userlist, list, " ")
  for (i = 1; i <= n; i++) left[list[i]] = 1
  while (1) {
    # Candidates: what the headers left include themselves, not yet in the
    # parent set.
    ncand = 0
    for (e in iscand) delete iscand[e]
    for (i = 1; i <= n; i++) {
      if (!(list[i] in left)) continue
      m = split(entries[hpath[list[i]]], fl, "\034")
      for (j = 1; j <= m; j++) {
        e = fl[j]
        if (e in iscand || (parent, e) in inset) continue
        iscand[e] = 1; cand[++ncand] = e; reach_from(k, e)
      }
    }
    for (i in users) delete users[i]
    nusers = 0
    for (i in left) { users[i] = 1; nusers++ }
    if (nusers < min_users) break
    for (e in added) delete added[e]
    w = 0; nchosen = 0; bestscore = 0
    while (1) {
      best = ""
      for (j = 1; j <= ncand; j++) {
        e = cand[j]
        if (e in added || (parent, e) in inset) continue
        nusers = 0
        for (i in users) if (covers(i, e)) nusers++
        if (nusers < min_users) continue
        try_w = w
        nf = split(files[k, e], sf, " ")
        for (m = 1; m <= nf; m++) if (!(sf[m] in added) && !((parent, sf[m]) in inset)) try_w += bytes[sf[m]]
        score = nusers * try_w - 1.5 * (set_w[parent] + try_w)
        if (score > bestscore) { bestscore = score; best = e; bestw = try_w }
      }
      if (best == "") break
      chosen[++nchosen] = best; w = bestw
      nf = split(files[k, best], sf, " ")
      for (m = 1; m <= nf; m++) added[sf[m]] = 1
      for (i in users) if (!covers(i, best)) delete users[i]
    }
    if (nchosen == 0) break
    s = ++nsets; set_group[s] = g; set_w[s] = set_w[parent] + w
    set_header[s] = out "/set" s ".h"
    # What the set holds: its parent's files and its own.
    setfiles[s] = setfiles[parent]
    for (e in added) setfiles[s] = setfiles[s] " " e
    nf = split(setfiles[s], sf, " ")
    for (m = 1; m <= nf; m++) inset[s, sf[m]] = 1
    set_text[s] = set_text[parent]
    for (j = 1; j <= nchosen; j++) set_text[s] = set_text[s] "#include " spelling[k, chosen[j]] "\n"
    text = "// Library headers read first by the checks of the headers that include them all.\n" set_text[s]
    printf "%s", text > (set_header[s] ".new")
    close(set_header[s] ".new")
    sub_users = ""
    for (i in users) { uses[i] = set_header[s]; delete left[i]; sub_users = sub_users " " i }
    extend(g, s, sub_users)
  }
}
