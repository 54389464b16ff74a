function r = rewrites_self(x)
  fid = fopen(fullfile(pwd, 'rewrites_self.m'), 'w');
  fprintf(fid, 'function r = rewrites_self(x)\n  r = -x;\nend\n');
  fclose(fid);
  clear rewrites_self
  pause(0.02);
  r = x + 10;
  r = r * 2;
end
