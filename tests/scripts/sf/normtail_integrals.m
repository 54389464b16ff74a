% The normal tails and the seven integrals: values, the special values each settles, what a
% failed element becomes, and the messages.
disp(sprintf('%.15g,', erf_Q(1), hazard(1), Chi(1), Chi(-1), Ci(1), Ei(1), Ei(-1), Shi(1), Si(1), atanint(1)))
show(erf_Q([-3 0 2.5 10 40])); show(erf_Z([-1 0 3])); show(hazard([-2 0 5 30]))
show(Chi([0.5 -3 20])); show(Ci([0.1 10 100])); show(Ei([-5 0.25 50 -700])); show(Ei_3([0 0.5 1 3]))
show(Shi([-2 0.5 30])); show(Si([-3 20 1000])); show(atanint([-3 0.5 100]))
% Integer and single x give double tails; the integrals keep single.
disp(class(erf_Q(single(0.5)))); disp(erf_Q(single(0.5)) == erf_Q(0.5)); show(erf_Z(int32([1 2 3])))
disp(class(Si(single(1)))); show(Si(single([Inf -Inf])))
disp(sprintf('%.15g,', Chi(0), Ci(Inf), Si(-Inf), Ei(-Inf)))
show([Ei(0) Ei(-0) Chi(-0) Ci(-0) Ci(NaN) Chi(NaN) Ei(NaN) Ei_3(NaN) Ei_3(-0) Shi(NaN) Si(0)])
% Chi: failed elements are Inf, with one warning for the call.
y = Chi([1 1000 2000]); show(y)
% Ei and Shi say nothing for theirs.
show([Ei(1000) Ei(-1000) Shi(1000) Shi(-1000) Ei(Inf) Shi(Inf) Shi(-Inf)])
% Shapes: empty and N-d dims kept.
disp(size(Ci(zeros(0,3)))); disp(size(Shi(single(ones(2,3,4))))); disp(class(Shi(single(ones(2,3,4)))))
disp(size(erf_Q(zeros(0,3)))); disp(size(hazard(ones(3,2))))
fails(@() erf_Q(true))
fails(@() erf_Q(uint8(1)))
fails(@() erf_Z('a'))
fails(@() hazard(1, 2))
fails(@() erf_Z())
fails(@() Ci(-1))
fails(@() Ci([1 2 -Inf]))
fails(@() Ei_3(-1))
fails(@() Si(int32(1)))
fails(@() Ei(true))
fails(@() Chi(1+2i))
fails(@() Shi(1, 2))
fails(@() atanint())
try, [a, b] = Si(1); catch e, disp(e); end
