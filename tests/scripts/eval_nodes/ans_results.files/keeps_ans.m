function r = keeps_ans(x)
ans = -x;
maybe_out(0);
r = ans;
max(x, [], 1);
r = [r ans];
end
